/*
 * Checks how catalogue records are read from JSON and written back, and how a test card turns them
 * into a display line, a release date and a set of buttons. Qt Test runs a function ending in
 * _data first and then its partner once per row, so the two share nothing but the column names.
 * JSON is held as ordered_json, which makes key order part of what is compared. The current time
 * is passed in as a value, never taken from the clock, so results do not depend on the day of the
 * run. The last and largest table feeds raw reply bytes through the list reader, with the expected
 * outcome beside each.
 */
#include <QtTest>

#include "Api/Requests.h"
#include "Model/GetExamModelData.h"
#include "Model/MockSectionsModel.h"
#include "Model/RecordJson.h"
#include "Model/SectionTestModel.h"
#include "OneReading.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/TestCard.h"
#include "Provider/TestCardFlows.h"

using json = nlohmann::ordered_json;
using OneReading::Outcome;

namespace {

// Returns the keys in the order the object holds them, which for ordered_json is insertion order.
// With the default sorted json type the order checks below would lose their meaning.
QStringList keysOf(const json& object)
{
    QStringList keys;
    // An explicit iterator is needed because key() belongs to the iterator; a range-based loop
    // would yield the values alone.
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// 10:00 local time on the given day.
QDateTime at(const QString& day)
{
    // Text that does not match the format gives an invalid date, and so an invalid QDateTime,
    // without any error here. The fixed hour keeps card rows well away from midnight, where the
    // date gate changes: 2026-10-03 falls before a gate opening on 2026-10-04 at 00:00, and
    // 2026-10-04 falls after it.
    return QDateTime(QDate::fromString(day, QStringLiteral("yyyy-MM-dd")), QTime(10, 0));
}

} // namespace

// Holds no state between slots, so any one of them can be run alone from the command line. A table
// slot must keep its partner's name plus _data, or Qt Test will not connect the two.
class CatalogueRecordsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The refused rows each hold a single wrong thing, so a failure points at one field's rule.
    // The values are near misses, such as digits in quotes or 0 for false, to show that nothing is
    // converted on the way in.
    void sectionReadsStrictly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::newRow("whole") << R"({"id": 13, "is_deleted": false, "section_name": "Quantitative Ability",
            "display_order": "3", "status": "active", "created_at": "x", "updated_at": "y", "total_tests": 12})"
                               << true;
        // A null counts as a missing key here, so it is accepted even for fields that refuse every
        // other wrong kind in the rows below.
        QTest::newRow("nulls as absent") << R"({"id": null, "section_name": null, "total_tests": null})" << true;
        QTest::newRow("id as text") << R"({"id": "13"})" << false;
        QTest::newRow("display order as number") << R"({"display_order": 3})" << false;
        QTest::newRow("deleted as number") << R"({"is_deleted": 0})" << false;
        // A fraction is refused instead of being cut down to 12.
        QTest::newRow("count as real") << R"({"total_tests": 12.5})" << false;
        QTest::newRow("name as list") << R"({"section_name": ["QA"]})" << false;
        QTest::newRow("not an object") << R"([13])" << false;
    }
    // A refusal shows itself only as a RecordError. An exception of an unrelated type is not
    // caught, so it ends the test as an error and is not counted as a refusal.
    void sectionReadsStrictly()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        bool succeeded = true;
        try {
            // The record itself is dropped; whether the call throws is the whole result.
            Mocks::fromJson(json::parse(text.toStdString()));
        } catch (const RecordJson::RecordError&) {
            succeeded = false;
        }
        QCOMPARE(succeeded, reads);
    }

    // The inputs carry one or two keys while the expected lists are complete, so keys that were
    // absent on reading must still be written. The conversions run here, while the table is being
    // built, and the test function only compares two lists.
    void recordsWriteEveryKeyInOrder_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("expected");
        // In nlohmann's brace syntax a list made up of pairs that each start with a string becomes
        // an object, not an array. That is why one inner pair of braces is enough for an object
        // with a single key.
        QTest::newRow("exam") << keysOf(GetExamModelData::fromJson(json{{"exam_category_name", "CAT"}}).toJson())
                              << QStringList{"id", "exam_category_name"};
        // The input gives total_tests before id, yet id is expected first: the order written comes
        // from the record and not from what was read.
        QTest::newRow("section") << keysOf(Mocks::fromJson(json{{"total_tests", 4}, {"id", 1}}).toJson())
                                 << QStringList{"id",     "is_deleted", "section_name", "display_order",
                                                "status", "created_at", "updated_at",   "total_tests"};
        QTest::newRow("test") << keysOf(SectionTestList::fromJson(json{{"rank", 1}, {"id", 2}}).toJson())
                              << QStringList{"id",
                                             "is_deleted",
                                             "examcategory_id",
                                             "exam_master_id",
                                             "mock_title",
                                             "section_id",
                                             "sub_section_id",
                                             "mock_type",
                                             "mock_level",
                                             "mock_duration",
                                             "negative_marks",
                                             "question_ids",
                                             "total_questions",
                                             "total_marks",
                                             "correct_marks",
                                             "wrong_marks",
                                             "test_date",
                                             "is_accessible",
                                             "attempted_at",
                                             "status",
                                             "calculator",
                                             "created_at",
                                             "updated_at",
                                             "is_end",
                                             "marks",
                                             "marks_per_minute",
                                             "student_id",
                                             "percentile",
                                             "rank"};
    }
    // QStringList equality looks at positions, so a missing key, an extra key and two swapped keys
    // all fail.
    void recordsWriteEveryKeyInOrder()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, expected);
        QCOMPARE(keys, expected);
    }

    // Two ordered_json objects are equal only when their pairs stand in the same sequence, so the
    // input lists its keys in the order the record writes them. Rearranging the literal would
    // break the test even with the same values.
    void sectionRoundTrips()
    {
        const json in = json::parse(R"({"id": 13, "is_deleted": false, "section_name": "QA", "display_order": "3",
            "status": "active", "created_at": "a", "updated_at": "b", "total_tests": 12})");
        QCOMPARE(Mocks::fromJson(in).toJson(), in);
    }

    // What a card shows and offers, for test rows and area objects alike.
    void cardLines_data()
    {
        // Picks the way into the card: "test" goes through the strict record first, and any other
        // value hands the raw object to the area reader.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("listType");
        QTest::addColumn<int>("courseAccess");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("release");
        QTest::addColumn<bool>("free");
        QTest::addColumn<QString>("buttons");
        // Shared by the ended rows below, which vary only the kind, the list type and the day. A
        // difference between their lines therefore comes from those three and not from the data.
        const QString ended = R"({"id": 1, "total_questions": 66, "mock_duration": "120", "is_end": 1,
            "marks": 112, "percentile": 97.44, "test_date": "2026-10-01", "is_accessible": 1})";
        // The gate for 2026-10-01 opens on 2026-10-04 at 00:00 and the row's clock reads 10:00
        // that day, so the percentile appears. It is shown to one decimal, 97.44 as 97.4, and 120
        // minutes become 2hr 0min with the zero kept.
        QTest::newRow("ended full mock past the gate")
            << "test" << ended << 5 << 0 << "2026-10-04"
            << "66 Questions  |  2hr 0min  |  score: 112   |  Percentile: 97.4"
            << "" << true << "Ended";
        // One day earlier than the row above, at 10:00 on 2026-10-03, the gate is still closed and
        // only the percentile part goes away; the score does not wait for it.
        QTest::newRow("ended full mock inside the gate") << "test" << ended << 5 << 0 << "2026-10-03"
                                                         << "66 Questions  |  2hr 0min  |  score: 112"
                                                         << "" << true << "Ended";
        QTest::newRow("ended advance mock past the gate")
            << "test" << ended << 8 << 0 << "2026-12-01"
            << "66 Questions  |  2hr 0min  |  score: 112   |  Percentile: 97.4"
            << "" << true << "Ended";
        // The gate has long been open on this day, so it is list type 2 that keeps the percentile
        // out, where type 8 on the same day shows it.
        QTest::newRow("ended sectional: no percentile") << "test" << ended << 2 << 0 << "2026-12-01"
                                                        << "66 Questions  |  2hr 0min  |  score: 112"
                                                        << "" << true << "Ended";
        QTest::newRow("ended area: no percentile") << "area" << ended << 1 << 0 << "2026-12-01"
                                                   << "66 Questions  |  2hr 0min  |  score: 112"
                                                   << "" << true << "Ended";
        // On an ended test, missing marks and percentile are printed as 0 and 0.0. This differs
        // from a missing question count or duration, which drops its part of the line.
        QTest::newRow("ended without marks or percentile")
            << "test"
            << R"({"id": 1, "total_questions": 20, "mock_duration": "45", "is_end": 1,
                "test_date": "2026-10-01", "is_accessible": 1})"
            << 3 << 0 << "2026-12-01"
            << "20 Questions  |  45min  |  score: 0   |  Percentile: 0.0"
            << "" << true << "Ended";
        // An is_accessible of 2 is neither free nor locked: the card offers Resume although course
        // access is 0. Resume comes from is_end being present and 0; the row below leaves the key
        // out and gets Start.
        QTest::newRow("started: resume and release")
            << "test"
            << R"({"id": 1, "total_questions": 20, "mock_duration": "90", "is_end": 0,
                "test_date": "2026-10-15", "is_accessible": 2})"
            << 5 << 0 << "2026-12-01"
            << "20 Questions  |  1hr 30min"
            << "Oct 15, 2026" << false << "Resume";
        QTest::newRow("never started: start and release")
            << "test"
            << R"({"id": 1, "total_questions": 20, "mock_duration": "90",
                "test_date": "2026-10-15", "is_accessible": 1})"
            << 5 << 0 << "2026-12-01"
            << "20 Questions  |  1hr 30min"
            << "Oct 15, 2026" << true << "Start";
        // Same object as the row above but for is_end, which alone takes the release date away
        // even though test_date is still given.
        QTest::newRow("is_end 2: start, no release")
            << "test"
            << R"({"id": 1, "total_questions": 20, "mock_duration": "90", "is_end": 2,
                "test_date": "2026-10-15", "is_accessible": 1})"
            << 5 << 0 << "2026-12-01"
            << "20 Questions  |  1hr 30min"
            << "" << true << "Start";
        QTest::newRow("not accessible: locked")
            << "test"
            << R"({"id": 1, "total_questions": 20, "mock_duration": "90", "is_accessible": 0})" << 5 << 0
            << "2026-12-01"
            << "20 Questions  |  1hr 30min"
            << "" << false << "LockedStart";
        // Expects just what the row with is_accessible 0 expects, so leaving the key out does not
        // open a test.
        QTest::newRow("accessible absent: locked")
            << "test"
            << R"({"id": 1, "total_questions": 20, "mock_duration": "90"})" << 5 << 0 << "2026-12-01"
            << "20 Questions  |  1hr 30min"
            << "" << false << "LockedStart";
        // Repeats the locked object with course access 1. The button changes to Start while free
        // stays false, because free follows the test's own field and not the access to the course.
        QTest::newRow("course access unlocks")
            << "test"
            << R"({"id": 1, "total_questions": 20, "mock_duration": "90", "is_accessible": 0})" << 5 << 1
            << "2026-12-01"
            << "20 Questions  |  1hr 30min"
            << "" << false << "Start";
        // The area reader takes the raw object, where the text "1" is not the number 1. The card
        // counts as not ended, so no score appears and Start is offered.
        QTest::newRow("area is_end as text is not ended")
            << "area"
            << R"({"id": 1, "total_questions": 20, "mock_duration": "90", "is_end": "1",
                "is_accessible": 1})"
            << 1 << 0 << "2026-12-01"
            << "20 Questions  |  1hr 30min"
            << "" << true << "Start";
        // Text that cannot be read as minutes or as a date drops its own part and leaves the rest
        // of the card working. With the duration gone the line must also end without a trailing
        // separator.
        QTest::newRow("unreadable duration and date")
            << "area"
            << R"({"id": 1, "total_questions": 20, "mock_duration": "ninety", "test_date": "soon",
                "is_accessible": 1})"
            << 1 << 0 << "2026-12-01"
            << "20 Questions"
            << "" << true << "Start";
        // A count that is missing, null or not a count is left out, never printed as "null".
        QTest::newRow("no question count")
            << "test"
            << R"({"id": 1, "mock_duration": "90", "is_accessible": 1})" << 5 << 0 << "2026-12-01"
            << "1hr 30min"
            << "" << true << "Start";
        // Both the count and the duration are left out, so the score opens the line with no
        // separator in front of it.
        QTest::newRow("null question count")
            << "test"
            << R"({"id": 1, "total_questions": null, "is_end": 1, "marks": 4, "is_accessible": 1})" << 2 << 0
            << "2026-12-01"
            << "score: 4"
            << "" << true << "Ended";
        QTest::newRow("question count as a list")
            << "area"
            << R"({"id": 1, "total_questions": [1], "mock_duration": "30", "is_accessible": 1})" << 1 << 0
            << "2026-12-01"
            << "30min"
            << "" << true << "Start";
    }
    // QTEST compares a value with the column of the given name in the current row, which is why
    // the expected columns are not fetched at the top.
    void cardLines()
    {
        QFETCH(QString, kind);
        QFETCH(QString, object);
        QFETCH(int, listType);
        QFETCH(int, courseAccess);
        QFETCH(QString, now);
        const json value = json::parse(object.toStdString());
        const TestCard card =
            kind == "test" ? TestCard::fromTest(SectionTestList::fromJson(value)) : TestCard::fromArea(value);
        const TestCard::Lines lines = card.lines(listType, at(now));
        QTEST(lines.desktopLine(), "line");
        // A card without a release date is compared as empty text, so rows write "" for none. A
        // null QString equals an empty one here.
        QTEST(lines.releaseDate.value_or(QString()), "release");
        QTEST(lines.free, "free");
        // Turns the enumerator into text so that the table can hold plain strings and a mismatch
        // prints names. A new enumerator needs a case here, or it falls through to the empty
        // string.
        const auto name = [](TestCard::Buttons buttons) {
            switch (buttons) {
            case TestCard::Buttons::LockedStart:
                return QStringLiteral("LockedStart");
            case TestCard::Buttons::Start:
                return QStringLiteral("Start");
            case TestCard::Buttons::Resume:
                return QStringLiteral("Resume");
            case TestCard::Buttons::Ended:
                return QStringLiteral("Ended");
            }
            // No row expects an empty name, so a value outside the four cases fails the
            // comparison.
            return QString();
        };
        QTEST(name(card.buttons(courseAccess)), "buttons");
    }

    // The gate opens 72 hours after local midnight of the release day.
    void dateGate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("open");
        const QDate day(2026, 10, 1);
        // One minute short of the opening at 00:00 on 4 October, which pins the gate from below.
        QTest::newRow("two days on") << "2026-10-01" << QDateTime(day.addDays(2), QTime(23, 59)) << false;
        // The opening moment itself counts as open, so the comparison has to include equality.
        QTest::newRow("exactly three days") << "2026-10-01" << QDateTime(day.addDays(3), QTime(0, 0)) << true;
        QTest::newRow("four days on") << "2026-10-01" << QDateTime(day.addDays(4), QTime(0, 0)) << true;
        // Forty days on, a readable date would have opened the gate long ago, so the closed result
        // comes from the date format alone.
        QTest::newRow("not a date") << "01/10/2026" << QDateTime(day.addDays(40), QTime(0, 0)) << false;
        QTest::newRow("empty") << "" << QDateTime(day.addDays(40), QTime(0, 0)) << false;
    }
    void dateGate()
    {
        QFETCH(QString, date);
        QFETCH(QDateTime, now);
        // The date goes in as a std::string because the JSON library has no conversion of its own
        // for QString. The card is built even from a date that does not parse; the gate then
        // simply stays closed.
        const TestCard card = TestCard::fromArea(json{{"id", 1}, {"test_date", date.toStdString()}});
        QTEST(card.dateAccessible(now), "open");
    }

    // Codes without an activity type give empty text and no error, so a caller has to allow for an
    // empty result.
    void activityTypeByCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("type");
        QTest::newRow("sectional") << 2 << "sectional_mock";
        QTest::newRow("mini") << 4 << "mini_mock";
        QTest::newRow("full") << 5 << "full_mock";
        QTest::newRow("advance") << 8 << "advance_mock";
        QTest::newRow("area list has none here") << 1 << "";
        QTest::newRow("weekly has none") << 3 << "";
    }
    void activityTypeByCode()
    {
        QFETCH(int, code);
        QTEST(TestCardFlows::activityType(code), "type");
    }

    // The two objects differ only in whether the duration is text or a number. A wrong kind does
    // not stop the card from being made; it leaves row() empty, so callers must test it before
    // use.
    void areaObjectBecomesARowOnlyWhenItReads()
    {
        QVERIFY(TestCard::fromArea(json{{"id", 4}, {"mock_duration", "40"}}).row().has_value());
        QVERIFY(!TestCard::fromArea(json{{"id", 4}, {"mock_duration", 40}}).row().has_value());
    }

    // A list reply, parsed and read, gives what the lenient tree gave, and
    // refuses what that refused; a key given twice counts as the tree has it
    // (the last one). Rows named "held to the contract" are refused by the
    // path's contract, as a load holds them; the others are read alone.
    void listReadsAsTheTreeReadsIt_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Outcome>("outcome");
        // Takes the elements of the list without their brackets, so empty text means an empty
        // list. The second argument replaces both remaining keys at once, so a row that overrides
        // it must spell out each key it still wants.
        const auto reply = [](const QByteArray& mocks,
                              const QByteArray& rest = "\"subsections\": [], \"course_access\": 0") {
            return "{\"mocks\": [" + mocks + "], " + rest + "}";
        };
        // The second test has two keys only, so values carried over from the full one before it
        // would show in the output. The nested rank lists "b" before "a" and mixes 1, 2.0 and "3"
        // to check that order and number kinds survive.
        QTest::newRow("every kind of field")
            << reply(R"({"id": 1, "is_deleted": false, "examcategory_id": 2, "exam_master_id": 3,
                "mock_title": "CAT Full Mock 1", "section_id": 4, "sub_section_id": 5, "mock_type": 6,
                "mock_level": "Hard", "mock_duration": "120", "negative_marks": "1", "question_ids": "1,2,3",
                "total_questions": 66, "total_marks": 198, "correct_marks": 3, "wrong_marks": -1,
                "test_date": "2026-10-15", "is_accessible": 1, "attempted_at": "2026-10-16", "status": "done",
                "calculator": 1, "created_at": "c", "updated_at": "u", "is_end": 1, "marks": 112,
                "marks_per_minute": 0.93, "student_id": "101", "percentile": 97.4,
                "rank": {"b": [1, 2.0, "3"], "a": null, "b2": {"x": true}}},
                {"mock_title": "second", "marks_per_minute": 2})",
                     R"("subsections": [{"id": 1, "name": "A", "tags": [1, {"k": 5.0}]}, {}], "course_access": 1)")
            << Outcome::Read;
        QTest::newRow("nulls as absent") << reply(R"({"id": null, "mock_title": null, "percentile": null,
            "rank": null, "marks_per_minute": null})")
                                         << Outcome::Read;
        QTest::newRow("empty lists") << reply("") << Outcome::Read;
        // The skipped values contain familiar names with wrong kinds, such as an "id" of text
        // inside "extra" and "mocks": 5 inside "x". Only keys at their proper depth may count, or
        // this reply would be refused.
        QTest::newRow("unknown keys of any kind skipped")
            << reply(R"({"extra": {"id": "x", "l": [[{}]]}, "id": 3, "more": [1, {"id": []}], "last": "t"})",
                     R"("x": {"mocks": 5}, "subsections": [], "y": [[]], "course_access": 0, "z": null)")
            << Outcome::Read;
        QTest::newRow("keys in another order and escaped")
            << reply(R"({"rank": 1, "\u0069d": 7, "mock_title": "T", "id2": 8})") << Outcome::Read;
        QTest::newRow("unicode escapes")
            << reply("{\"mock_title\": \"\\u00e9t\\u00e9 \\ud83d\\ude00 \\\"q\\\" \\\\ \\/ \\t\"}")
            << Outcome::Read;
        QTest::newRow("text in UTF-8") << reply("{\"mock_title\": \"\xe0\xa4\x95 \xf0\x9f\x98\x80\"}")
                                       << Outcome::Read;
        QTest::newRow("every escape")
            << reply("{\"mock_title\": \"\\b\\f\\n\\r\\t\\\"\\\\\\/ \\u0000 \\u001F \\uFFFF \\uDBFF\\uDFFF\"}")
            << Outcome::Read;
        QTest::newRow("byte order mark") << "\xef\xbb\xbf" + reply(R"({"id": 1})") << Outcome::NotJson;
        QTest::newRow("space of every kind")
            << " \t\r\n" + reply(R"( { "id" : 1 } , {}  )") + "\n " << Outcome::Read;
        // This is an ordinary literal, not a raw one, so \t puts a real tab byte inside the JSON
        // string, where JSON demands an escape.
        QTest::newRow("control character in text") << reply("{\"mock_title\": \"a\tb\"}") << Outcome::Refused;
        QTest::newRow("low surrogate escape alone") << reply(R"({"mock_title": "\udc00"})") << Outcome::Refused;
        QTest::newRow("unknown escape") << reply(R"({"mock_title": "\x41"})") << Outcome::Refused;
        // The bytes ED A0 80 would decode to U+D800, a surrogate, which UTF-8 does not allow. The
        // next row's C0 AF is a two-byte spelling of the slash, which must be written in one byte.
        QTest::newRow("encoded surrogate") << reply("{\"mock_title\": \"\xed\xa0\x80\"}") << Outcome::Refused;
        QTest::newRow("overlong UTF-8") << reply("{\"mock_title\": \"\xc0\xaf\"}") << Outcome::Refused;
        QTest::newRow("leading zero") << reply(R"({"id": 01})") << Outcome::Refused;
        QTest::newRow("negative zero") << reply(R"({"id": -0, "percentile": -0, "rank": -0.0})") << Outcome::Read;
        // The value equals 100, but an exponent makes it a real number, and an integer field goes
        // by the written form. The row with 5.0 is refused on the same ground.
        QTest::newRow("whole number with exponent") << reply(R"({"id": 1e2})") << Outcome::Refused;
        // 1e-400 is too small for a double and still reads, while 1e400 further down is too large
        // and is refused.
        QTest::newRow("real numbers of every form")
            << reply(R"({"marks_per_minute": -12.5e-3, "percentile": 1E+2, "rank": 0.1, "student_id": 1e-400})")
            << Outcome::Read;
        QTest::newRow("trailing comma") << reply(R"({"id": 1},)") << Outcome::Refused;
        QTest::newRow("word cut short") << reply(R"({"is_deleted": tru})") << Outcome::Refused;
        QTest::newRow("lone surrogate escape") << reply(R"({"mock_title": "\ud83d"})") << Outcome::Refused;
        QTest::newRow("invalid UTF-8") << reply("{\"mock_title\": \"\xff\"}") << Outcome::Refused;
        // These are the limits of a 32-bit int, and the two rows after it go one step past each
        // end. Overflow must be refused, not wrapped round.
        QTest::newRow("integers at the ends of int")
            << reply(R"({"id": 2147483647, "marks": -2147483648})") << Outcome::Read;
        QTest::newRow("id past int") << reply(R"({"id": 2147483648})") << Outcome::Refused;
        QTest::newRow("marks below int") << reply(R"({"marks": -2147483649})") << Outcome::Refused;
        QTest::newRow("id past 64 bits") << reply(R"({"id": 18446744073709551616})") << Outcome::Refused;
        // 18446744073709551615 is the largest unsigned 64-bit value and -9223372036854775808 the
        // smallest signed one. The next row moves percentile and rank one step beyond them, and
        // the expected outcome changes with that.
        QTest::newRow("the largest numbers kept as received")
            << reply(R"({"percentile": 18446744073709551615, "rank": -9223372036854775808,
                "student_id": 18446744073709551615, "marks_per_minute": 1e308})")
            << Outcome::Read;
        QTest::newRow("numbers past 64 bits")
            << reply(R"({"percentile": 18446744073709551616, "rank": -9223372036854775809,
                "student_id": 18446744073709551615, "marks_per_minute": 1e308})")
            << Outcome::NotJson;
        QTest::newRow("number overflowing a double")
            << reply(R"({"marks_per_minute": 1e400})") << Outcome::Refused;
        QTest::newRow("id as real") << reply(R"({"id": 5.0})") << Outcome::Refused;
        QTest::newRow("id as text") << reply(R"({"id": "5"})") << Outcome::Refused;
        QTest::newRow("duration as number") << reply(R"({"mock_duration": 120})") << Outcome::Refused;
        QTest::newRow("deleted as number") << reply(R"({"is_deleted": 0})") << Outcome::Refused;
        QTest::newRow("marks per minute as text") << reply(R"({"marks_per_minute": "1"})") << Outcome::Refused;
        QTest::newRow("title as list") << reply(R"({"mock_title": ["T"]})") << Outcome::Refused;
        QTest::newRow("calculator as object") << reply(R"({"calculator": {}})") << Outcome::Refused;
        QTest::newRow("test not an object") << reply(R"({"id": 1}, [1])") << Outcome::Refused;
        QTest::newRow("test as null") << reply("null") << Outcome::Refused;
        QTest::newRow("mocks as object")
            << QByteArray(R"({"mocks": {}, "subsections": [], "course_access": 0})") << Outcome::Refused;
        QTest::newRow("mocks null") << QByteArray(R"({"mocks": null, "subsections": [], "course_access": 0})")
                                    << Outcome::Refused;
        QTest::newRow("mocks missing") << QByteArray(R"({"subsections": [], "course_access": 0})")
                                       << Outcome::Refused;
        QTest::newRow("subsections missing") << reply("", R"("course_access": 0)") << Outcome::Refused;
        // The ending of this row's name is read by the test function to choose the contract.
        // Renaming the row would run it against an empty contract, so keep the suffix exactly as
        // it is.
        QTest::newRow("subsection not an object, held to the contract")
            << reply("", R"("subsections": [{}, 1], "course_access": 0)") << Outcome::Refused;
        QTest::newRow("course access missing, held to the contract")
            << reply("", R"("subsections": [])") << Outcome::Refused;
        QTest::newRow("course access null, held to the contract")
            << reply("", R"("subsections": [], "course_access": null)") << Outcome::Refused;
        // Has no contract suffix, unlike the missing and null rows above: a wrong kind is refused
        // by the reader itself.
        QTest::newRow("course access as text")
            << reply("", R"("subsections": [], "course_access": "1")") << Outcome::Refused;
        QTest::newRow("course access as real")
            << reply("", R"("subsections": [], "course_access": 1.0)") << Outcome::Refused;
        QTest::newRow("reply a list") << QByteArray("[]") << Outcome::Refused;
        QTest::newRow("reply a number") << QByteArray("5") << Outcome::Refused;
        QTest::newRow("text after the reply") << reply("") + " x" << Outcome::Refused;
        // The reply ends in a space, a 0 and a closing brace. Removing those three bytes leaves
        // course_access with a colon and no value.
        QTest::newRow("cut short") << reply(R"({"id": 1})").chopped(3) << Outcome::Refused;
        QTest::newRow("comment") << "/* c */" + reply("") << Outcome::Refused;
        QTest::newRow("empty body") << QByteArray() << Outcome::Refused;
        QTest::newRow("key twice in a test") << reply(R"({"id": 1, "mock_title": "A", "id": 2})") << Outcome::Read;
        // The text "one" would be refused on its own, but the later 2 replaces it. A reader may
        // therefore not reject a wrong kind before it knows that no later value follows for that
        // key.
        QTest::newRow("wrong kind given first of a key twice")
            << reply(R"({"id": "one", "id": 2})") << Outcome::Read;
        // The later, empty list wins as a whole: the lists are not joined, and the test with id 1
        // must not remain.
        QTest::newRow("mocks twice") << QByteArray(R"({"mocks": [{"id": 1}], "mocks": [], "subsections": [],
            "course_access": 0})") << Outcome::Read;
        QTest::newRow("course access twice")
            << reply("", R"("subsections": [], "course_access": 1, "course_access": 0)") << Outcome::Read;
        // Long lists, and one refused by its last row.
        const auto tests = [](int count, const json& last = nullptr) {
            // Starts as an explicit array because a default json is null. The titles repeat every
            // seven rows, is_end cycles through 1, 2 and 0, and every fifth row has a percentile,
            // 5.5 for the fifth, so neighbouring rows differ in both keys and values.
            json mocks = json::array();
            for (int i = 1; i <= count; ++i) {
                json test = {{"id", i}, {"mock_title", "Mock " + std::to_string(i % 7)}, {"is_end", i % 3}};
                if (i % 5 == 0)
                    test["percentile"] = i + 0.5;
                // A null argument, the default, means no replacement; otherwise it takes the place
                // of the final row and the count stays the same.
                mocks.push_back(i == count && !last.is_null() ? last : test);
            }
            // The rows alone: reply() puts them in the list.
            const std::string rows = mocks.dump();
            // The dump is one bracketed list, so dropping its first and last characters leaves the
            // rows with their commas. Without this, reply() would wrap a list inside a list.
            return QByteArray::fromStdString(rows.substr(1, rows.size() - 2));
        };
        QTest::newRow("1,500 tests") << reply(tests(1500)) << Outcome::Read;
        QTest::newRow("6,000 tests") << reply(tests(6000)) << Outcome::Read;
        // The 5,999 rows before it read well, so this checks that a late failure refuses the whole
        // reply and does not hand back the part already read.
        QTest::newRow("6,000 tests, the last id as text")
            << reply(tests(6000, json{{"id", "6000"}})) << Outcome::Refused;
    }
    void listReadsAsTheTreeReadsIt()
    {
        QFETCH(QByteArray, body);
        QFETCH(Outcome, outcome);
        // Every list field, each test written out with its fields' kinds (5
        // from 5.0 and "5") and the fields kept as received whole.
        const Api::ReplyContract contract =
            QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("held to the contract"))
                ? Api::contractFor(*Api::findRequest(QStringLiteral("/section-tests")), {})
                : Api::ReplyContract();
        // The lambda flattens a reading into strings, so that readings can be compared item by
        // item. It has to write out everything that matters, because a field left out here could
        // differ unnoticed.
        ONE_READING_CHECK(body, contract, outcome, [](const Api::JsonView& reply) {
            const AllTestListProveder::TestListReply list = AllTestListProveder::readTestList(reply, 5);
            // Course access and the subsections come first, then two strings per test in list
            // order, so a missing, added or moved test shows up as a difference.
            QStringList written{QString::number(list.courseAccess),
                                QString::fromStdString(list.subsections.dump())};
            for (const SectionTestList& test : list.tests)
                written << QString::fromStdString(test.toJson().dump()) << test.mockTitle.value_or(QString());
            return written;
        });
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because a Q_OBJECT class defined in a source file has its meta-object code generated into that
// .moc file.
QTEST_GUILESS_MAIN(CatalogueRecordsTest)
#include "tst_catalogue_records.moc"
