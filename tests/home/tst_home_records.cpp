/*
 * Tests the records behind the home, state and city replies on parsed JSON alone, with no service
 * or event loop involved. Most tests pass JSON through fromJson and then look at the fields or at
 * what toJson writes back. Three rules are pinned: a value of the wrong kind throws
 * RecordJson::RecordError for the whole record, null means the same as absent, and toJson writes
 * its keys in a fixed order. The order can be checked because ordered_json keeps keys as they were
 * inserted, where plain nlohmann::json would sort them.
 */
#include <QtTest>

#include "Model/HomeScreenModel.h"
#include "Model/RecordJson.h"
#include "Model/StateDataModel.h"

using nlohmann::ordered_json;
using namespace HomeScreenModel;

namespace {

// Gives the keys in the order the object holds them, which for ordered_json is the order of
// writing. Comparing the list therefore checks names, number and order in one go.
QStringList keysOf(const ordered_json& object)
{
    QStringList keys;
    // The iterator is used directly because key() belongs to it. A range loop over the object
    // would yield just the values.
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// Runs the callable and tells whether it threw RecordError. Another kind of exception is not
// caught, so it is not mistaken for a refused record.
template <class Fn> bool fails(Fn&& build)
{
    try {
        build();
    } catch (const RecordJson::RecordError&) {
        return true;
    }
    return false;
}

} // namespace

class HomeRecordsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A value of another JSON kind fails the whole record, wherever it sits.
    void strictKinds_data()
    {
        // A row gives a reply and whether reading it has to fail.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("fails");
        // No key is required, so an object with nothing in it is a good reply.
        QTest::newRow("empty object") << R"({})" << false;
        QTest::newRow("all null") << R"({"today":null,"access":null,"success":null,"purchase":null})" << false;
        QTest::newRow("purchase id as text") << R"({"purchase":[{"id":"7"}]})" << true;
        // The value is whole, but 7.0 is stored as a floating-point number in JSON, and an id has
        // to be an integer.
        QTest::newRow("purchase id as real") << R"({"purchase":[{"id":7.0}]})" << true;
        QTest::newRow("access as text") << R"({"access":"1"})" << true;
        // Flags are not converted from numbers, so 1 does not stand for true.
        QTest::newRow("success as 1") << R"({"success":1})" << true;
        QTest::newRow("today as number") << R"({"today":20261214})" << true;
        QTest::newRow("list not a list") << R"({"banners":{"id":1}})" << true;
        QTest::newRow("element not an object") << R"({"courses":[1]})" << true;
        // The fault sits two levels down, in a record inside a list element, and still fails the
        // whole home record.
        QTest::newRow("nested topic id as text") << R"({"lectures":[{"id":1,"topic":{"id":"4"}}]})" << true;
        QTest::newRow("blog category wrong kind") << R"({"blogs":[{"id":1,"category":"news"}]})" << true;
        QTest::newRow("notification is_deleted as 0") << R"({"notifications":[{"id":1,"is_deleted":0}]})" << true;
        // A complete row of good kinds, which shows that the refusals around it come from the
        // kinds and not from the nesting.
        QTest::newRow("practice test fine")
            << R"({"practice_test_2":[{"id":3,"is_deleted":false,"mock_title":"Mini 1","total_marks":198}]})"
            << false;
        QTest::newRow("not an object") << R"([])" << true;
    }
    void strictKinds()
    {
        QFETCH(QString, reply);
        // The text is parsed outside the checked call, so a slip in a row's JSON shows as a parse
        // error and not as an expected refusal.
        const ordered_json json = ordered_json::parse(reply.toStdString());
        // QTEST compares the result with the current row's column of that name. The record built
        // inside the lambda is dropped, since just the throwing matters.
        QTEST(fails([&] { HomeModel::fromJson(json); }), "fails");
    }

    // Puts null in place of a scalar, a list and a nested record, at the top and inside list
    // elements.
    void nullIsAbsent()
    {
        const auto home = HomeModel::fromJson(ordered_json::parse(
            R"({"today":null,"purchase":null,"blogs":[{"id":5,"category":null,"blog_title":null}],
                "lectures":[{"id":9,"topic":null,"faculty":{"id":2,"faculty_name":"Neha","email":null}}]})"));
        QVERIFY(!home.today);
        QVERIFY(!home.purchase);
        // The blog's fields are null except for its id, and the element still counts. Null empties
        // a field but does not remove the record around it.
        QCOMPARE(home.blogs->size(), qsizetype(1));
        QVERIFY(!home.blogs->front().category);
        QVERIFY(!home.blogs->front().blogTitle);
        QVERIFY(!home.lectures->front().topic);
        // The null email beside it does not stop the name from being read.
        QCOMPARE(*home.lectures->front().faculty->facultyName, QStringLiteral("Neha"));
        QVERIFY(!home.lectures->front().faculty->email);
    }

    // Shows what an empty record turns into, which differs between single values and lists.
    void emptyHomeConvertsBack()
    {
        const ordered_json json = HomeModel::fromJson(ordered_json::object()).toJson();
        // The three single values are written as null, while the lists that were absent are left
        // out altogether.
        QCOMPARE(keysOf(json), (QStringList{"today", "access", "success"}));
        QVERIFY(json["today"].is_null() && json["access"].is_null() && json["success"].is_null());
    }

    // The lists are empty but present, so toJson has to write them too and all twelve keys come
    // back.
    void homeKeyOrder()
    {
        // Keys arrive in another order than toJson writes them.
        const auto home = HomeModel::fromJson(ordered_json::parse(
            R"({"purchase":[],"notifications":[],"courses":[],"practice_test_2":[],"practice_test_1":[],
                "blogs":[],"lectures":[],"banners":[],"success":true,"access":1,"today":"2026-12-14",
                "testimonials":[]})"));
        // The key testimonials arrives last and has to come out first, so the order is that of
        // toJson and not that of the input.
        QCOMPARE(keysOf(home.toJson()),
                 (QStringList{"testimonials", "today", "access", "success", "banners", "lectures", "blogs",
                              "practice_test_1", "practice_test_2", "courses", "purchase", "notifications"}));
    }

    void nestedKeyOrder_data()
    {
        // The second column is the full list of keys in the order toJson has to write them. Keys
        // are matched letter for letter, so their spelling has to stay exactly as it is here.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("courses")
            << "courses"
            << QStringList{"id",         "is_deleted",       "course_name",    "subtitle",       "features",
                           "image",      "exam_category_id", "exam_master_id", "duration",       "description",
                           "area_price", "sectional_price",  "minimock_price", "fullmock_price", "lectures_price",
                           "full_price", "status",           "created_at",     "updated_at"};
        QTest::newRow("practice_test_1") << "practice_test_1" << QStringList{"id",
                                                                             "is_deleted",
                                                                             "mock_title",
                                                                             "mock_type",
                                                                             "series_id",
                                                                             "mock_level",
                                                                             "mock_duration",
                                                                             "pass_per",
                                                                             "negative_marks",
                                                                             "question_ids",
                                                                             "total_questions",
                                                                             "total_marks",
                                                                             "test_date",
                                                                             "is_accessible",
                                                                             "status",
                                                                             "created_at",
                                                                             "updated_at"};
        // The nested category comes second, straight after the id, and is written only when it is
        // present.
        QTest::newRow("blogs with category")
            << "blogs" << QStringList{"id",          "category",   "is_deleted",
                                      "blog_title",  "blog_image", "blog_discription",
                                      "blog_status", "meta_title", "meta_discription",
                                      "slug",        "status",     "created_at",
                                      "updated_at"};
        QTest::newRow("lectures with topic and faculty")
            << "lectures" << QStringList{"id",           "topic",
                                         "faculty",      "is_deleted",
                                         "title",        "url",
                                         "lecture_type", "subject",
                                         "videos",       "lacture_date",
                                         "start_time",   "end_time",
                                         "thumbnail",    "video_description",
                                         "created_at",   "updated_at"};
        QTest::newRow("banners") << "banners"
                                 << QStringList{"id",     "is_deleted",   "banner_image", "position",
                                                "status", "redirect_url", "created_at",   "updated_at"};
        QTest::newRow("testimonials") << "testimonials"
                                      << QStringList{"id",     "is_deleted", "name",       "course",    "image",
                                                     "review", "status",     "created_at", "updated_at"};
        QTest::newRow("notifications") << "notifications"
                                       << QStringList{"id",           "is_deleted", "message",
                                                      "redirect_url", "created_at", "updated_at"};
    }
    // Sends one list element through fromJson and toJson and compares the order of its keys.
    void nestedKeyOrder()
    {
        QFETCH(QString, record);
        QFETCH(QStringList, keys);
        // One element with its keys reversed and the nested records present.
        ordered_json element = ordered_json::object();
        // Walking the list backwards puts id in last and, for the banners, updated_at first. A
        // conversion that passed the input order through would fail.
        for (auto it = keys.crbegin(); it != keys.crend(); ++it)
            element[it->toStdString()] = nullptr;
        // A null category would be left out of the output and the key list would come up one
        // short, so a real record takes its place. Assigning to a key that exists keeps its
        // position.
        if (keys.contains("category"))
            element["category"] = {{"id", 1}, {"category_name", "Tips"}, {"blog_category_image", nullptr}};
        // Both nested records are filled for the same reason, with their own keys out of order as
        // well.
        if (keys.contains("topic")) {
            element["topic"] = {{"topic_name", "Ratios"}, {"id", 4}};
            element["faculty"] = {{"email", "n@v.example"}, {"faculty_name", "Neha"}, {"id", 2}};
        }
        // The outer braces make an object with one key, and array() makes it plain that the value
        // is a list of one element.
        const ordered_json home = {{record.toStdString(), ordered_json::array({element})}};
        const ordered_json back = HomeModel::fromJson(home).toJson()[record.toStdString()][0];
        QCOMPARE(keysOf(back), keys);
        // The nested records follow an order of their own: the topic went in with its name first
        // and has to come back with its id first.
        if (keys.contains("topic")) {
            QCOMPARE(keysOf(back["topic"]), (QStringList{"id", "topic_name"}));
            QCOMPARE(keysOf(back["faculty"]), (QStringList{"id", "faculty_name", "email"}));
        }
    }

    // Covers both ways a nested record can be missing, null for the blog's category and no key at
    // all for the lecture's topic and faculty.
    void absentNestedRecordsAreLeftOut()
    {
        const ordered_json back = HomeModel::fromJson(ordered_json::parse(
                                                          R"({"blogs":[{"id":5,"category":null}],
                                                              "lectures":[{"id":9}]})"))
                                      .toJson();
        // The check uses contains because reading a missing key with [] is undefined on a const
        // object.
        QVERIFY(!back["blogs"][0].contains("category"));
        QVERIFY(!back["lectures"][0].contains("topic"));
        QVERIFY(!back["lectures"][0].contains("faculty"));
        // A plain field behaves differently from a nested record: the title was missing as well,
        // yet it is written as null.
        QVERIFY(back["lectures"][0]["title"].is_null());
    }

    void drillCount_data()
    {
        // A missing, null or empty purchase list gives 2 tests, and a list with one purchase gives
        // 6.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("tests");
        QTest::newRow("absent") << R"({})" << 2;
        QTest::newRow("null") << R"({"purchase":null})" << 2;
        QTest::newRow("empty") << R"({"purchase":[]})" << 2;
        QTest::newRow("one purchase") << R"({"purchase":[{"id":7}]})" << 6;
    }
    void drillCount()
    {
        QFETCH(QString, reply);
        QTEST(HomeModel::fromJson(ordered_json::parse(reply.toStdString())).drillTestCount(), "tests");
    }

    // Checks the values themselves, and that a notification is read alike inside the home reply
    // and on its own.
    void purchaseAndNotificationValues()
    {
        const auto home = HomeModel::fromJson(ordered_json::parse(
            R"({"purchase":[{"id":7}],"notifications":[{"id":3,"message":"Mock 12 is live"}]})"));
        // The id is compared as qint64, the type it is stored in, because QCOMPARE wants the same
        // type on both sides.
        QCOMPARE(*home.purchase->front().id, qint64(7));
        QCOMPARE(*home.notifications->front().message, QStringLiteral("Mock 12 is live"));
        const auto listed =
            NotificationsModel::fromJson(ordered_json::parse(R"({"id":3,"message":"Mock 12 is live"})"));
        // The two notification records share one conversion.
        QVERIFY(listed.toJson() == home.notifications->front().toJson());
    }

    // Ids past the range of an int keep their value both ways.
    void wideIds_data()
    {
        // The largest 32-bit int is 2147483647. The ids below lie outside that range, from one
        // past it up to the largest 64-bit value, with one below zero.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("id");
        QTest::newRow("purchase") << "purchase" << qint64(5000000000);
        QTest::newRow("course exam category") << "course" << qint64(-5000000000);
        QTest::newRow("state country") << "state" << std::numeric_limits<qint64>::max();
        // This is the first value that no longer fits, and in a 32-bit int it would typically wrap
        // to -2147483648.
        QTest::newRow("city state") << "city" << qint64(2147483648);
    }
    void wideIds()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, id);
        if (kind == "purchase") {
            // Reading the braces from the inside, the pair of id and value makes an object, the
            // next level a list of one, and the outer pair the reply with its single key.
            const auto home = HomeModel::fromJson(nlohmann::ordered_json{{"purchase", {{{"id", id}}}}});
            QCOMPARE(*home.purchase->front().id, id);
            // The value is checked again after toJson, since it could also be narrowed on the way
            // back.
            QCOMPARE(home.toJson()["purchase"][0]["id"].get<qint64>(), id);
        } else if (kind == "course") {
            const auto home =
                HomeModel::fromJson(nlohmann::ordered_json{{"courses", {{{"exam_category_id", id}}}}});
            QCOMPARE(*home.courses->front().examCategoryId, id);
            QCOMPARE(home.toJson()["courses"][0]["exam_category_id"].get<qint64>(), id);
        } else if (kind == "state") {
            // State and city records stand on their own, so they are built without a list around
            // them.
            const StateList state = StateList::fromJson(nlohmann::ordered_json{{"country_id", id}});
            QCOMPARE(*state.countryId, id);
            QCOMPARE(state.toJson()["country_id"].get<qint64>(), id);
        } else {
            const CityList city = CityList::fromJson(nlohmann::ordered_json{{"state_id", id}});
            QCOMPARE(*city.stateId, id);
            QCOMPARE(city.toJson()["state_id"].get<qint64>(), id);
        }
    }

    // The counterpart to the largest id above: 9223372036854775807 is kept, and the next number is
    // refused.
    void idBeyondTheSignedRangeFailsTheRecord()
    {
        // 2^63 arrives as an unsigned whole number; it must not wrap to a negative id.
        const auto json = nlohmann::ordered_json::parse(R"({"state_id":9223372036854775808})");
        // The exact exception type is named, because callers can then treat this like another
        // value of the wrong kind.
        QVERIFY_THROWS_EXCEPTION(RecordJson::RecordError, CityList::fromJson(json));
    }

    void stateAndCity_data()
    {
        // The last column is the expected name. It is empty when the name is null, and in rows
        // that fail it is not looked at.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("name");
        // The keys arrive with the id last, and the check on the key order expects it first.
        QTest::newRow("state") << "state"
                               << R"({"name":"Karnataka","country_id":101,"id":2})" << false << "Karnataka";
        QTest::newRow("state id as text") << "state"
                                          << R"({"id":"2","name":"Karnataka"})" << true << "";
        // A null name is accepted and a number in the same place, in the next row, is not.
        QTest::newRow("state name null") << "state"
                                         << R"({"id":2,"country_id":101,"name":null})" << false << "";
        QTest::newRow("state name as number") << "state"
                                              << R"({"id":2,"name":5})" << true << "";
        QTest::newRow("city") << "city"
                              << R"({"state_id":2,"city":"Mysuru","id":202})" << false << "Mysuru";
        QTest::newRow("city id as text") << "city"
                                         << R"({"id":"202","city":"Mysuru"})" << true << "";
        QTest::newRow("city null") << "city"
                                   << R"({"id":202,"city":null,"state_id":2})" << false << "";
    }
    void stateAndCity()
    {
        QFETCH(QString, kind);
        QFETCH(QString, json);
        QFETCH(bool, fails);
        QFETCH(QString, name);
        const ordered_json value = ordered_json::parse(json.toStdString());
        // The kind chooses the record type. Both branches go through the same steps.
        if (kind == "state") {
            // The leading colons are needed: the local flag fetched above has the same name as the
            // helper and hides it.
            QCOMPARE(::fails([&] { StateList::fromJson(value); }), fails);
            // A record that has to be refused is done here. Going on would throw from the second
            // read below.
            if (fails)
                return;
            const StateList state = StateList::fromJson(value);
            // An absent name turns into an empty text, which matches the column of the row with a
            // null name.
            QCOMPARE(state.name.value_or(QString()), name);
            QCOMPARE(keysOf(state.toJson()), (QStringList{"id", "country_id", "name"}));
        } else {
            // The same check for the city, whose record keeps its text under city and not under
            // name.
            QCOMPARE(::fails([&] { CityList::fromJson(value); }), fails);
            if (fails)
                return;
            const CityList city = CityList::fromJson(value);
            QCOMPARE(city.city.value_or(QString()), name);
            // The order differs from the state's as well: the text comes before the id of the
            // parent here, and after it there.
            QCOMPARE(keysOf(city.toJson()), (QStringList{"id", "city", "state_id"}));
        }
    }
};

// This file has a main() of its own, so it is built as a separate test program from the provider
// tests.
QTEST_GUILESS_MAIN(HomeRecordsTest)
#include "tst_home_records.moc"
