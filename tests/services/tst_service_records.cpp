/*
 * Checks how the service's JSON records are read and written back, without any network. Small JSON
 * texts go through a record's fromJson, which must either accept them or throw RecordError, and
 * accepted records go back out through toJson so that their keys, key order and nulls can be
 * compared. One table of rows covers which kinds of value a field takes; the remaining tests cover
 * the written form. The tests share no state, so they can run singly or in any order.
 */
#include <QtTest>

#include <functional>

#include "Model/AllAnalysisModelData.h"
#include "Model/CounselingSessionModel.h"
#include "Model/DemoVideoModel.h"
#include "Model/GetCartModel.h"
#include "Model/GetExamModelData.h"
#include "Model/LiveLectureModel.h"
#include "Model/MyPrepModel.h"
#include "Model/OrderListModel.h"
#include "Model/RecordJson.h"
#include "Model/SectionTestModel.h"

using json = nlohmann::ordered_json;

namespace {

// Lists the object's keys in the order they were written. This works because the json alias is
// ordered_json, which keeps insertion order; the plain nlohmann::json type sorts its keys, and the
// order checks below would then prove nothing.
QStringList keysOf(const json& object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// Reads a JSON value as the named record; throws as the record does.
using Reader = std::function<void(const json&)>;

// Maps the record name used in a test row to a call of that type's fromJson, dropping the result
// because only success or a throw matters. A name missing from the table yields an empty
// std::function, which strictKinds catches with QVERIFY before calling it. A record used in a new
// row therefore needs an entry here as well.
Reader readerFor(const QString& record)
{
    static const QHash<QString, Reader> readers{
        {"GetExamModelData", [](const json& j) { GetExamModelData::fromJson(j); }},
        {"SectionTestList", [](const json& j) { SectionTestList::fromJson(j); }},
        {"ExamWiseStats", [](const json& j) { AllAnalysisModelData::ExamWiseStats::fromJson(j); }},
        {"Data", [](const json& j) { LiveLectureModel::Data::fromJson(j); }},
        {"DemoVideoModel", [](const json& j) { DemoVideoModel::fromJson(j); }},
        {"CounselingSessionModel", [](const json& j) { CounselingSessionModel::fromJson(j); }},
        {"MyPrepModel", [](const json& j) { MyPrepModel::fromJson(j); }},
        {"MyOrdersCoursesModel", [](const json& j) { OrderListModel::MyOrdersCoursesModel::fromJson(j); }},
        {"GetCartModel", [](const json& j) { GetCartModel::GetCartModel::fromJson(j); }},
    };
    return readers.value(record);
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name ending in
// _data, which supplies its rows.
class ServiceRecordsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a record name, a JSON text and whether reading it should succeed. Many rows
    // come in pairs that differ only in the kind of one value, which pins down exactly where a
    // field stops accepting input.
    void strictKinds_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::newRow("exam") << "GetExamModelData"
                              << R"({"id": 1, "exam_category_name": "CAT"})" << true;
        QTest::newRow("exam id as text") << "GetExamModelData"
                                         << R"({"id": "1"})" << false;
        // The parser stores 1.0 as a floating-point number, so it is refused for an integer id
        // even though its value is whole.
        QTest::newRow("exam id as real") << "GetExamModelData"
                                         << R"({"id": 1.0})" << false;
        // Null is accepted where a text is expected, unlike a value of the wrong kind.
        QTest::newRow("exam null name") << "GetExamModelData"
                                        << R"({"id": 1, "exam_category_name": null})" << true;
        QTest::newRow("exam not an object") << "GetExamModelData"
                                            << R"([1, "CAT"])" << false;
        QTest::newRow("duration as text") << "SectionTestList"
                                          << R"({"id": 3, "mock_duration": "90"})" << true;
        QTest::newRow("duration as number") << "SectionTestList"
                                            << R"({"id": 3, "mock_duration": 90})" << false;
        QTest::newRow("marks per minute real") << "SectionTestList"
                                               << R"({"marks_per_minute": 0.93})" << true;
        // A real-valued field also takes a whole number; the reverse does not hold, as the "exam
        // id as real" row shows.
        QTest::newRow("marks per minute int") << "SectionTestList"
                                              << R"({"marks_per_minute": 1})" << true;
        // These fields take any kind of value: here a text and a list.
        QTest::newRow("percentile any") << "SectionTestList"
                                        << R"({"percentile": "97.4", "rank": [1]})" << true;
        QTest::newRow("deleted as number") << "SectionTestList"
                                           << R"({"is_deleted": 0})" << false;
        QTest::newRow("stats percentage real") << "ExamWiseStats"
                                               << R"({"percentage": 56.5})" << false;
        QTest::newRow("lecture topic as text") << "Data"
                                               << R"({"id": 5, "topic": "Arithmetic"})" << false;
        QTest::newRow("lecture meeting any") << "Data"
                                             << R"({"meeting_id": 88, "password": 1234})" << true;
        QTest::newRow("demo course access bool") << "DemoVideoModel"
                                                 << R"({"course_access": false})" << true;
        QTest::newRow("demo course access int") << "DemoVideoModel"
                                                << R"({"course_access": 1})" << false;
        // One bad element inside a list makes the whole record fail; it is not skipped.
        QTest::newRow("demo data element bad") << "DemoVideoModel"
                                               << R"({"data": [{"id": "x"}]})" << false;
        QTest::newRow("demo data not list") << "DemoVideoModel"
                                            << R"({"data": {"id": 1}})" << false;
        QTest::newRow("session group bad") << "CounselingSessionModel"
                                           << R"({"group": {"title": 4}})" << false;
        QTest::newRow("prep figures any")
            << "MyPrepModel"
            << R"({"status": "Success", "fast_and_right": [{"marks": "4", "accuracy": 80.5}]})" << true;
        QTest::newRow("prep area as text")
            << "MyPrepModel"
            << R"({"slow_and_wrong": [{"question__sub_section_id": "13"}]})" << false;
        QTest::newRow("order price as text") << "MyOrdersCoursesModel"
                                             << R"({"id": 7, "total_price": "100"})" << false;
        // The same key can have different rules at different levels: full_price is a text inside a
        // course, while the cart's own full_price below accepts a number.
        QTest::newRow("order course price text") << "MyOrdersCoursesModel"
                                                 << R"({"id": 7, "course": {"full_price": "100"}})" << true;
        QTest::newRow("cart course price number") << "GetCartModel"
                                                  << R"({"course": {"full_price": 100}})" << false;
        QTest::newRow("cart own price number") << "GetCartModel"
                                               << R"({"full_price": 100})" << true;
    }
    // Parses the row's text, reads it as the named record and compares the outcome with the
    // expected one. Only RecordError counts as a refusal; any other exception leaves the slot
    // uncaught instead of passing as an expected failure.
    void strictKinds()
    {
        QFETCH(QString, record);
        QFETCH(QString, text);
        QFETCH(bool, reads);
        // The false argument turns parse exceptions off, so malformed text gives a discarded
        // value. The check after it keeps a typing mistake in a row from being taken for a
        // record's refusal.
        const json value = json::parse(text.toStdString(), nullptr, false);
        QVERIFY(!value.is_discarded());
        const Reader read = readerFor(record);
        QVERIFY(read);
        bool succeeded = true;
        try {
            read(value);
        } catch (const RecordJson::RecordError&) {
            succeeded = false;
        }
        QCOMPARE(succeeded, reads);
    }

    // A record read from just an id still writes its full set of keys: 29 in total, with id
    // holding 12 and the other 28 null. Adding or removing a field in SectionTestList means
    // changing both counts.
    void testWithOnlyIdWritesEveryKey()
    {
        const SectionTestList test = SectionTestList::fromJson(json{{"id", 12}});
        const json back = test.toJson();
        QCOMPARE(back.size(), std::size_t(29));
        QCOMPARE(back["id"], json(12));
        int nulls = 0;
        for (const auto& value : back)
            nulls += value.is_null() ? 1 : 0;
        QCOMPARE(nulls, 28);
        // indexOf returns -1 for a missing key, while the expected positions are at least 0, so
        // these comparisons also fail if attempted_at or status is not written.
        const QStringList keys = keysOf(back);
        // "attempted_at" sits between "is_accessible" and "status".
        QCOMPARE(keys.indexOf("attempted_at"), keys.indexOf("is_accessible") + 1);
        QCOMPARE(keys.indexOf("status"), keys.indexOf("attempted_at") + 1);
        QCOMPARE(keys.last(), QStringLiteral("rank"));
    }

    // Loosely typed values must come back as they arrived. The text "97.40" would lose its
    // trailing zero if it were turned into a number on the way.
    void loosePercentileSurvivesRoundTrip()
    {
        const json in = json::parse(R"({"id": 1, "percentile": "97.40", "rank": 42, "student_id": [101]})");
        const json out = SectionTestList::fromJson(in).toJson();
        QCOMPARE(out["percentile"], json("97.40"));
        QCOMPARE(out["rank"], json(42));
        QCOMPARE(out["student_id"], json::array({101}));
    }

    // The records are read and written while the rows are built, so the test itself only compares
    // two key lists.
    void keyOrderWrittenBack_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("expected");
        // The password stands before meeting_id here but after it in the expected keys, which
        // shows that the order written comes from the record and not from the input.
        const json lecture = json::parse(R"({"id": 1, "topic": {"id": 2}, "password": "x", "meeting_id": 9})");
        QTest::newRow("live lecture without faculty")
            << keysOf(LiveLectureModel::Data::fromJson(lecture).toJson())
            << QStringList{"id",         "topic",        "is_deleted", "title",
                           "url",        "lecture_type", "subject",    "image",
                           "videos",     "meeting_id",   "password",   "lacture_date",
                           "start_time", "end_time",     "thumbnail",  "video_description",
                           "created_at", "updated_at"};
        // An empty object is enough to get all six keys written.
        QTest::newRow("counselling session")
            << keysOf(CounselingSessionModel::fromJson(json::object()).toJson())
            << QStringList{"counselling_id", "meeting_id",      "password",
                           "join_url",       "counseling_date", "counseling_time"};
        QTest::newRow("cart item")
            << keysOf(GetCartModel::GetCartModel::fromJson(json{{"course", json::object()}, {"id", 3}}).toJson())
            << QStringList{"id",         "course",          "is_deleted",     "student_id",     "course_id",
                           "area_mocks", "sectional_mocks", "mini_mocks",     "full_mocks",     "lectures",
                           "area_price", "sectional_price", "minimock_price", "fullmock_price", "lectures_price",
                           "full_price", "created_at",      "updated_at"};
        // An empty list and an absent one are kept apart: slow_but_right was given as [] and is
        // written, while the null fast_and_right is left out just like the groups that were not
        // given.
        QTest::newRow("my prep absent groups")
            << keysOf(MyPrepModel::fromJson(json{{"slow_but_right", json::array()}, {"fast_and_right", nullptr}})
                          .toJson())
            << QStringList{"slow_but_right"};
        // The access keys are written although the input lacks them, but a missing data list adds
        // no key.
        QTest::newRow("demo without data") << keysOf(DemoVideoModel::fromJson(json{{"success", true}}).toJson())
                                           << QStringList{"success", "access", "course_access"};
    }
    void keyOrderWrittenBack()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, expected);
        QCOMPARE(keys, expected);
    }

    // An order without a course writes 31 keys and no course key, not even a null one. With a
    // course, the key comes second, right after id, and the nested object writes its 19 keys
    // although only course_name was given.
    void orderCourseOnlyWhenPresent()
    {
        const json without = OrderListModel::MyOrdersCoursesModel::fromJson(json{{"id", 1}}).toJson();
        QVERIFY(!without.contains("course"));
        QCOMPARE(without.size(), std::size_t(31));
        // The double braces around course_name make an object; with single braces the library
        // would build a two-element array of texts.
        const json with =
            OrderListModel::MyOrdersCoursesModel::fromJson(json{{"id", 1}, {"course", {{"course_name", "CAT"}}}})
                .toJson();
        // The parentheses around the expected list are needed because the preprocessor would
        // otherwise split the QCOMPARE arguments at the comma inside the braces.
        QCOMPARE(keysOf(with).mid(0, 2), (QStringList{"id", "course"}));
        QCOMPARE(with["course"].size(), std::size_t(19));
    }
};

// The guiless main needs no display. The .moc include after it is required because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_GUILESS_MAIN(ServiceRecordsTest)
#include "tst_service_records.moc"
