/*
 * Tests how exam analysis replies turn into records and back, and how chart axes are scaled. JSON
 * goes in through a record's fromJson and comes out through toJson, and the tests compare the
 * text, the kinds of the values or which optional fields are set. The last test is the largest:
 * its data function lists raw reply bodies with an expected outcome, and its body hands each one
 * to a shared check with the contract of its path. The tests share no state, so each can run alone
 * and in any order.
 */
#include <QtTest>

#include <algorithm>

#include "Api/ReplyContract.h"
#include "Api/Requests.h"
#include "Model/AbcAnalysisDataModel.h"
#include "Model/ExamAnalysisModel.h"
#include "Model/RecordJson.h"
#include "OneReading.h"
#include "Widgets/AnalysisCharts.h"

using json = nlohmann::ordered_json;
using namespace ExamAnalysisModel;
using OneReading::Outcome;

namespace {

// A reply of count topics in each of the seven lists.
json abcReplyOf(int count)
{
    // The rows are built once and copied into each list, so every name occurs seven times in a
    // reply. The quotes in the names are written as escapes by dump(), so no topic name here is
    // free of them.
    json topics = json::array();
    // Row 4, for example, is Topic "4" with sub-section 4, "Area 1", marks 2.0 and the time as the
    // text "4". Area names repeat every three rows and sub-section ids every five.
    for (int i = 0; i < count; ++i)
        topics.push_back({{"question__topic__topic_name", "Topic \"" + std::to_string(i) + "\""},
                          {"question__sub_section_id", i % 5},
                          {"question__sub_section__sub_section_name", "Area " + std::to_string(i % 3)},
                          {"marks", i * 0.5},
                          {"time_taken", std::to_string(i)}});
    // An ordered_json keeps keys as they were added, so status stands before the lists in the
    // dumped text.
    json reply = {{"status", "Success"}};
    for (const char* list : {"a_topics", "b_topics", "c_topics", "fast_and_right", "slow_but_right",
                             "fast_but_wrong", "slow_and_wrong"})
        reply[list] = topics;
    // Added after the lists, so the last list is followed by another member and not by the reply's
    // closing brace.
    reply["section_id"] = 4;
    return reply;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table first,
// and the slot of the same name without that ending then runs once for each row.
class AnalysisRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Chart axes: a round top and a round step, so every tick reads exactly.
    void chartScales_data()
    {
        // Values are fetched by column name and type, so a name or type changed here has to change
        // in the test below as well.
        QTest::addColumn<double>("high");
        QTest::addColumn<bool>("integers");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("format");
        // Each expected top is a whole number of steps: 10 is five steps of 2, 3 is three of 1, 50
        // is five of 10, 150 is three of 50 and 2 is four of 0.5.
        QTest::newRow("counts up to 9") << 9.0 << true << 10.0 << 2.0 << "%.0f";
        QTest::newRow("counts up to 3") << 3.0 << true << 3.0 << 1.0 << "%.0f";
        QTest::newRow("percent to 50") << 50.0 << true << 50.0 << 10.0 << "%.0f";
        // The top goes to 150, the next multiple of the step 50 above 112, not to a closer value
        // such as 120.
        QTest::newRow("marks to 112") << 112.0 << false << 150.0 << 50.0 << "%.0f";
        // A step of 0.5 needs one decimal: with "%.0f" the ticks at 0.5 and 1.5 would be printed
        // as whole numbers.
        QTest::newRow("marks per minute to 1.9") << 1.9 << false << 2.0 << 0.5 << "%.1f";
    }
    void chartScales()
    {
        QFETCH(double, high);
        QFETCH(bool, integers);
        // The lower end 0 and the 6 are the same for each row; just the highest figure and the
        // whole-number flag vary.
        const AnalysisCharts::Scale scale = AnalysisCharts::niceScale(0, high, 6, integers);
        // QTEST compares with the column of that name in the current row, which is why top, step
        // and format are not fetched above.
        QTEST(scale.high, "top");
        QTEST(scale.step, "step");
        QTEST(AnalysisCharts::labelFormat(scale), "format");
        QCOMPARE(scale.low, 0.0);
        // A top below the highest figure would leave that figure outside the axis.
        QVERIFY(scale.high >= high);
    }

    // A missing or null list is no list; an empty one stays an empty list.
    void absentListIsNotEmptyList_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("hasList");
        QTest::addColumn<int>("size");
        // The size 0 in the rows without a list is a filler, as the test reads size only when
        // hasList is true.
        QTest::newRow("missing") << QByteArray(R"({"status":"Success"})") << false << 0;
        QTest::newRow("null") << QByteArray(R"({"question_wise_stats":null})") << false << 0;
        QTest::newRow("empty") << QByteArray(R"({"question_wise_stats":[]})") << true << 0;
        QTest::newRow("two") << QByteArray(R"({"question_wise_stats":[{"question_id":1},{"question_id":2}]})")
                             << true << 2;
    }
    void absentListIsNotEmptyList()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, hasList);
        QFETCH(int, size);
        const auto page = QuestionWiseStatsDataModel::fromJson(json::parse(reply.toStdString()));
        QCOMPARE(page.questionWiseStats.has_value(), hasList);
        // The list may be dereferenced only when the optional holds one.
        if (hasList)
            QCOMPARE(page.questionWiseStats->size(), size);
        // Writing keeps the difference too: an empty list comes back as a key with [], while a
        // missing or null one leaves no key.
        QCOMPARE(page.toJson().contains("question_wise_stats"), hasList);
    }

    // Any-typed figures come back exactly: integer, real and text stay apart.
    void figuresKeepTheirKind()
    {
        // The figures mix integers, reals, texts and a null. The keys stand in the order toJson
        // writes them, because the comparison below is on text and a different order would fail
        // it.
        const json row = json::parse(R"({"section__section_name":"Quant","mock_test__id":7,"section_id":13,
            "total_question":null,"attempted":20,"right":15,"wrong":5,"not_attempted":2,"marks":40,
            "percentage":"41.5","time_taken":2400,"marks_per_minute":1.0,"right_accuracy":75,
            "avg_attempt":"30","percentile":99.12,"rank":4})");
        const json back = Sections::fromJson(row).toJson();
        // The texts are compared and not the JSON values, since nlohmann's == holds 1 and 1.0
        // equal. The null total_question has to come back as null as well.
        QCOMPARE(back.dump(), row.dump());
        QVERIFY(back["marks_per_minute"].is_number_float());
        QVERIFY(back["time_taken"].is_number_integer());
    }

    void wrongKindFailsTheRecord()
    {
        // A rank sent as the text "4" is an error; it is not converted to the number 4.
        QVERIFY_THROWS_EXCEPTION(RecordJson::RecordError, ExamWiseStats::fromJson(json::parse(R"({"rank":"4"})")));
        // One row that is no record, here the number 3, fails the whole page instead of being
        // skipped.
        QVERIFY_THROWS_EXCEPTION(RecordJson::RecordError, QuestionWiseStatsDataModel::fromJson(
                                                              json::parse(R"({"question_wise_stats":[3]})")));
    }

    void leaderWithoutSectionScoresLeavesTheKeyOut()
    {
        // A null section_scores reads as no list, and toJson then leaves the key out instead of
        // writing null. That differs from the any-typed figures above, whose null is kept.
        const auto leader =
            TopLeadersModel::fromJson(json::parse(R"({"rank":1,"overall_score":88,"section_scores":null})"));
        QVERIFY(!leader.sectionScores);
        QCOMPARE(leader.toJson().dump(), std::string(R"({"rank":1,"overall_score":88})"));
        const auto full = TopLeadersModel::fromJson(json::parse(
            R"({"rank":2,"overall_score":80,"section_scores":[{"question__section_id":11,"marks":30}]})"));
        // The size is checked first because first() needs a list that is not empty; a failed
        // QCOMPARE returns before the next line.
        QCOMPARE(full.sectionScores->size(), 1);
        QCOMPARE(*full.sectionScores->first().marks, 30);
    }

    void percentileStepsKeepTheirOrder()
    {
        // The reply gives the steps out of order on purpose: 99.5, 70, 99.9, 80, 90, 95, 99.
        const auto mapper = PercentileMapperModel::fromJson(json::parse(
            R"({"status":"Success","overall_percentile_distribution":{"99.5":7,"70":1,"99.9":6,"80":2,"90":3,"95":4,"99":5},
                "section_percentile_distribution":[{"section_id":11,"section__section_name":"V","marks":3,"percentile":null}]})"));
        std::vector<std::string> keys;
        // Kept in a variable because items() only refers to the object it walks, which has to
        // outlive the loop.
        const json back = mapper.toJson();
        for (const auto& item : back["overall_percentile_distribution"].items())
            keys.push_back(item.key());
        // The expected order is neither the reply's nor a numeric one: 99.9 comes before 99.5.
        // Sorting the keys would break this.
        QCOMPARE(keys, (std::vector<std::string>{"70", "80", "90", "95", "99", "99.9", "99.5"}));
        // A null percentile in a section row is left out on writing.
        QVERIFY(!back["section_percentile_distribution"][0].contains("percentile"));
    }

    void bothTopicRecordsConvertAlike()
    {
        // One topic with all the fields both records share: ids, names, a time sent as text, a
        // real accuracy and a null figure.
        const json topic = json::parse(R"({"question__sub_section_id":5,"question__topic__topic_name":"Ratios",
            "question__sub_section__sub_section_name":"Arithmetic","marks":6,"time_taken":"240","total_attempted":3,
            "total_correct":2,"accuracy":66.7,"marks_per_minute":null,"strong_threshold":70,"weak_threshold":40})");
        // This shows that the two records agree with each other; the next line shows that they
        // agree with what was sent, down to key order and number form. With both, neither record
        // can drop a field unnoticed.
        QCOMPARE(TopicsData::fromJson(topic).toJson(), FastAndRight::fromJson(topic).toJson());
        QCOMPARE(TopicsData::fromJson(topic).toJson().dump(), topic.dump());
    }

    void abcRecordWithoutListsHasNone()
    {
        // The reply has an empty a_topics and no other list, so both states of an optional list
        // are seen in one record.
        const auto abc =
            ABCAnalysisModel::fromJson(json::parse(R"({"status":"Success","a_topics":[],"exam_id":"9"})"));
        // The first operand guards the second: isEmpty() may be called only when the optional
        // holds a list.
        QVERIFY(abc.aTopics && abc.aTopics->isEmpty());
        QVERIFY(!abc.bTopics);
        QCOMPARE(*abc.examId, QStringLiteral("9"));
        const json back = abc.toJson();
        QVERIFY(back.contains("a_topics") && !back.contains("b_topics"));
    }

    // The A/B/C reply, parsed, held to its path's contract and read, gives
    // what the lenient tree gave, figures exactly as sent; what that tree
    // refused is refused.
    void abcReplyReadAsTheTreeReadsIt_data()
    {
        // The outcome column says how the reading has to end: Read, Refused or NotJson.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Outcome>("outcome");
        // Puts rest after a status member and closes the record. As a comma is already written,
        // rest has to hold at least one member; cases that need another status or layout spell out
        // the whole body.
        const auto reply = [](const char* rest) { return QByteArray(R"({"status":"Success",)") + rest + "}"; };
        // The figures take in every JSON kind, among them a record, a list, true and null. The
        // total 18446744073709551615 is 2^64 - 1, the largest whole number 64 bits hold, and 1e2
        // and -0.0 are reals whose form could be lost on the way.
        QTest::newRow("every list, figures as sent")
            << reply(R"("a_topics":[{"question__topic__topic_name":"Ratios \u00e9","question__sub_section_id":4,
                 "question__sub_section__sub_section_name":"Arithmetic","marks":2.5,"time_taken":"12",
                 "total_attempted":-3,"total_correct":18446744073709551615,"accuracy":{"a":[1,null]},
                 "marks_per_minute":true,"strong_threshold":[70,"x"],"weak_threshold":null,"extra":[{}]}],
                 "b_topics":[],"c_topics":[{"question__topic__topic_name":"Sets","marks":1e2}],
                 "fast_and_right":[{"question__topic__topic_name":"Ratios \u00e9","marks":0.1}],
                 "slow_but_right":[{"question__topic__topic_name":"Mixtures","question__sub_section__sub_section_name":"Arithmetic"}],
                 "fast_but_wrong":[],"slow_and_wrong":[{"question__topic__topic_name":"Sets","accuracy":-0.0}],
                 "section_id":{"id":[3]},"exam_id":"77")")
            << Outcome::Read;
        QTest::newRow("lists left out or null")
            << reply(R"("b_topics":null,"slow_and_wrong":[{"question__topic__topic_name":"A"}])") << Outcome::Read;
        QTest::newRow("no list at all") << QByteArray(R"({"status":"Success","section_id":5})") << Outcome::Read;
        // The a_topics inside message holds the number 1, which would be refused as a row if it
        // were taken for the reply's own list. The key message also comes twice, with two kinds of
        // value.
        QTest::newRow("other keys passed over")
            << reply(R"("message":{"a_topics":[1]},"c_topics":[],"note":null,"more":[[{}]],"message":1)")
            << Outcome::Read;
        // The reading asks only for a status text that is not blank: "Failed" is read, while " "
        // and the number 1 further down are refused.
        QTest::newRow("status not Success") << QByteArray(R"({"status":"Failed","a_topics":[]})") << Outcome::Read;
        // 2^64 is 18446744073709551616, with 20 digits; this figure has 21 and fits no 64-bit
        // integer. It is the only case in the table that expects NotJson.
        QTest::newRow("a number of 2^64 or more")
            << reply(R"("a_topics":[{"question__topic__topic_name":"A","marks":123456789012345678901}])")
            << Outcome::NotJson;
        // Spaces, tabs and line ends stand before the first brace, around colons and commas and
        // after the last brace, all places where JSON allows them.
        QTest::newRow("space around every value")
            << QByteArray(" {\n \"status\" : \"Success\" ,\t\"a_topics\" : [ { \"question__topic__topic_name\" : "
                          "\"A\" , \"marks\" : 1 } ] } \n")
            << Outcome::Read;
        QTest::newRow("status missing") << QByteArray(R"({"a_topics":[]})") << Outcome::Refused;
        QTest::newRow("status blank") << QByteArray(R"({"status":" ","a_topics":[]})") << Outcome::Refused;
        QTest::newRow("status a number") << QByteArray(R"({"status":1,"a_topics":[]})") << Outcome::Refused;
        // A key given twice is read as the lenient tree has it: the last.
        QTest::newRow("status twice") << QByteArray(R"({"status":"Failed","status":"Success"})") << Outcome::Read;
        // The exam id has to be text, as "77" is in the first case.
        QTest::newRow("exam id a number") << reply(R"("exam_id":9)") << Outcome::Refused;
        // The fault is in the second row of a later list, so checking the first list or the first
        // row alone would miss it.
        QTest::newRow("a topic without its name")
            << reply(R"("a_topics":[],"fast_but_wrong":[{"question__topic__topic_name":"A"},{"marks":1}])")
            << Outcome::Refused;
        QTest::newRow("a topic with a blank name")
            << reply(R"("c_topics":[{"question__topic__topic_name":""}])") << Outcome::Refused;
        QTest::newRow("a list a record") << reply(R"("b_topics":{})") << Outcome::Refused;
        QTest::newRow("a list a text") << reply(R"("slow_but_right":"none")") << Outcome::Refused;
        QTest::newRow("a row not a record") << reply(R"("a_topics":[1])") << Outcome::Refused;
        // The first a_topics is empty and the second has a row, so keeping the wrong one would
        // show in the result.
        QTest::newRow("a list twice") << reply(R"("a_topics":[],"a_topics":[{"question__topic__topic_name":"A"}])")
                                      << Outcome::Read;
        QTest::newRow("a figure twice")
            << reply(R"("a_topics":[{"question__topic__topic_name":"A","marks":1,"marks":2}])") << Outcome::Read;
        // The ids and names have fixed kinds, unlike marks and the other figures, which may be of
        // any kind.
        QTest::newRow("an id as text")
            << reply(R"("a_topics":[{"question__topic__topic_name":"A","question__sub_section_id":"4"}])")
            << Outcome::Refused;
        QTest::newRow("an area name a number")
            << reply(
                   R"("a_topics":[{"question__topic__topic_name":"A","question__sub_section__sub_section_name":3}])")
            << Outcome::Refused;
        // The outermost value has to be a record, even if a list holds a fitting one.
        QTest::newRow("reply a list") << QByteArray(R"([{"status":"Success"}])") << Outcome::Refused;
        // The body ends just after a list is opened, so neither the list nor the reply is closed.
        QTest::newRow("not JSON") << QByteArray(R"({"status":"Success","a_topics":[)") << Outcome::Refused;
        // Each list is read apart from the rest of the reply: what stands at
        // the edges of a list's bytes reads as in one pass over the whole.
        QTest::newRow("names with brackets, quotes and backslashes")
            << reply("\"a_topics\":[{\"question__topic__topic_name\":\"A ] } [ {\\\"x\\\" \\\\\"},"
                     "{\"question__topic__topic_name\":\"\\\\\",\"question__sub_section__sub_section_name\":"
                     "\"],\\\"b_topics\\\":[\"}],\"b_topics\":[{\"question__topic__topic_name\":"
                     "\"\\\"c_topics\\\":[1]\"}],\"c_topics\":[]")
            << Outcome::Read;
        QTest::newRow("a list's key written with an escape")
            << reply("\"a\\u005ftopics\":[{\"question__topic__topic_name\":\"A\"}],"
                     "\"b_topics\":[{\"question__topic__topic_name\":\"B\"}]")
            << Outcome::Read;
        // The keys here are a_topics followed by a quote and b_topics followed by a space. Taken
        // for the real lists, their values would be refused: one holds a number as a row, the
        // other is a record.
        QTest::newRow("a key that only starts as a list's")
            << reply("\"a_topics\\\"\":[1],\"b_topics \":{\"a\":[2]},"
                     "\"c_topics\":[{\"question__topic__topic_name\":\"C\"}]")
            << Outcome::Read;
        // The name turns up as a key inside section_id and as the text of exam_id; only the key at
        // the top level names the list.
        QTest::newRow("a list's name inside another value")
            << reply(
                   R"("section_id":{"a_topics":[1]},"a_topics":[{"question__topic__topic_name":"A"}],"exam_id":"a_topics")")
            << Outcome::Read;
        // One list is the first member and another the last, so there is no member before the one
        // or after the other to mark its edge.
        QTest::newRow("lists at the reply's start and end")
            << QByteArray(R"({"slow_and_wrong":[{"question__topic__topic_name":"S"}],"status":"Success",)"
                          R"("a_topics":[{"question__topic__topic_name":"A"}]})")
            << Outcome::Read;
        // The texts of every list are made once for all of them, after the
        // lists are read: a text is the same however it is written and in
        // whichever list or field it stands, and a row's text counts as
        // blank or not as its own.
        QTest::newRow("a text in several lists and fields, with escapes in one")
            << reply(
                   R"("a_topics":[{"question__topic__topic_name":"Ratios \u00e9","question__sub_section__sub_section_name":"Arithmetic"}],
                 "b_topics":[{"question__topic__topic_name":"Ratios é","question__sub_section__sub_section_name":"Arithm\u0065tic"}],
                 "fast_and_right":[{"question__topic__topic_name":"Arithmetic","question__sub_section__sub_section_name":"Ratios é"}],
                 "slow_and_wrong":[{"question__topic__topic_name":" Ratios é "},{"question__topic__topic_name":"Ratios \u00e9"}])")
            << Outcome::Read;
        QTest::newRow("a text an area in one list and a blank name in another")
            << reply(
                   R"("a_topics":[{"question__topic__topic_name":"A","question__sub_section__sub_section_name":" "}],)"
                   R"("c_topics":[{"question__topic__topic_name":"B"},{"question__topic__topic_name":"\u0020"}])")
            << Outcome::Refused;
        // Makes a list whose first row is named by first and has no marks; the rest are named T0
        // to T3 in turn. topics(3, "T9") gives the names T9, T1 and T2, the last two with marks 1
        // and 2.
        const auto topics = [](int count, const char* first) {
            QByteArray rows = QByteArray("[{\"question__topic__topic_name\":\"") + first + "\"}";
            for (int i = 1; i < count; ++i)
                rows += ",{\"question__topic__topic_name\":\"T" + QByteArray::number(i % 4) +
                        "\",\"marks\":" + QByteArray::number(i) + "}";
            return rows + "]";
        };
        // The lists start with T3, T9 and T2. T9 stands in c_topics alone, while the other names
        // repeat within and between the lists at different rows.
        QTest::newRow("long lists, each given its texts from a row of its own")
            << reply("\"a_topics\":" + topics(12, "T3") + ",\"c_topics\":" + topics(9, "T9") +
                     ",\"slow_and_wrong\":" + topics(10, "T2"))
            << Outcome::Read;
        // Makes rows with a topic name of their own, T0, T1 and so on, that all carry the same
        // area. The comma goes before each row but the first.
        const auto areas = [](int count, const char* area) {
            QByteArray rows = "[";
            for (int i = 0; i < count; ++i)
                rows += QByteArray(i ? "," : "") + "{\"question__topic__topic_name\":\"T" + QByteArray::number(i) +
                        "\",\"question__sub_section__sub_section_name\":\"" + area + "\"}";
            return rows + "]";
        };
        // 100, 90 and 3 rows make 193 uses of one text, over two long lists and a short one.
        QTest::newRow("an area named by every row of long lists")
            << reply("\"b_topics\":" + areas(100, "Arithmetic") + ",\"fast_but_wrong\":" +
                     areas(90, "Arithmetic") + ",\"slow_and_wrong\":" + areas(3, "Arithmetic"))
            << Outcome::Read;
        // Only the first row of the last list is blank; the nine rows after it are good, and so is
        // the list before.
        QTest::newRow("a blank name in the first row of a long list")
            << reply("\"a_topics\":" + topics(12, "T3") + ",\"slow_and_wrong\":" + topics(10, " "))
            << Outcome::Refused;
        // The lists are found 64 bytes at a time: escapes, quotes and
        // brackets in names at every place of a block, and across blocks;
        // a reply of megabytes is gone through in parts side by side, a
        // name now and then running from one part into the next.
        const auto escapes = [](int count, int padding = 0) {
            // Each name is a run of x, then i % 5 escaped backslashes, then text that looks like
            // the end of one list and the start of b_topics. In row 2 that is two x and four
            // backslashes, followed by \": five backslashes before a quote, so the quote is
            // escaped and the name goes on. The run of x grows by one with each row up to 96,
            // which moves the escapes along the blocks.
            QByteArray rows = "[";
            for (int i = 0; i < count; ++i) {
                rows += QByteArray(i ? "," : "") + "{\"question__topic__topic_name\":\"" +
                        QByteArray(i % 97 + padding, 'x') + QByteArray(i % 5, '\\').repeated(2) +
                        "\\\"],\\\"b_topics\\\":[{\\\\\\\"}\",\"marks\":" + QByteArray::number(i) + "}";
            }
            return rows + "]";
        };
        QTest::newRow("escapes at every place of a block")
            << reply("\"a_topics\":" + escapes(80) + ",\"c_topics\":" + escapes(80)) << Outcome::Read;
        // Each row has at least 400 padding bytes, so five lists of 1000 rows come to over two
        // million bytes. The braces are added where the row is made.
        QByteArray megabytes = "\"status\":\"Success\"";
        for (const char* list : {"a_topics", "b_topics", "fast_and_right", "slow_but_right", "slow_and_wrong"})
            megabytes += QByteArray(",\"") + list + "\":" + escapes(1000, 400);
        QTest::newRow("a reply of megabytes") << "{" + megabytes + "}" << Outcome::Read;
        // Its last bytes a block of their own, none left over for a block
        // made up with spaces.
        QByteArray blocks = reply(R"("a_topics":[{"question__topic__topic_name":"A"}],"c_topics":[])");
        // Fills up to a multiple of 64 with spaces, which JSON allows after the reply. A size of
        // 130 leaves 2 over and gets 62 spaces, making 192; the outer remainder turns 64 into 0
        // when the size already fits.
        blocks += QByteArray((64 - blocks.size() % 64) % 64, ' ');
        QTest::newRow("a reply a whole number of blocks long") << blocks << Outcome::Read;
        // Seven lists of 300 topics, and the same with a fault late in it.
        const QByteArray seven = QByteArray::fromStdString(abcReplyOf(300).dump());
        QTest::newRow("seven lists of 300 topics") << seven << Outcome::Read;
        QByteArray badLate = seven;
        // The last "Area 1" is in row 298 of 300 in the last list, as 298 % 3 is 1. The byte C3
        // starts a two-byte character, but a quote follows it. Both texts are six bytes long, so
        // nothing else moves.
        badLate.replace(badLate.lastIndexOf("Area 1"), 6, "Area \xC3");
        QTest::newRow("seven lists, a text not UTF-8 late") << badLate << Outcome::Refused;
        QByteArray twice = seven;
        // Inserted just before the closing brace, so the empty list is the last a_topics and
        // stands in place of the 300 topics read earlier.
        twice.insert(twice.size() - 1, R"(,"a_topics":[])");
        QTest::newRow("seven lists, a list named twice, late") << twice << Outcome::Read;
        QByteArray failed = seven;
        // "Failed!" has seven letters like "Success", so every later byte keeps its place. The
        // text matches because dump() writes no space after the colon.
        failed.replace(R"("status":"Success")", R"("status":"Failed!")");
        QTest::newRow("seven lists, status not Success") << failed << Outcome::Read;
        // JSON knows a backslash only inside strings. Here one stands before the quote that would
        // open a key, and it must not be passed over as an escape.
        QTest::newRow("a backslash outside strings")
            << reply("\"a_topics\":[{\"question__topic__topic_name\":\"A\"}],\\\"b_topics\":[]")
            << Outcome::Refused;
        // Both keys decode to a_topics, so they count as one key given twice and the second value,
        // with its row, holds.
        QTest::newRow("a list's key written with an escape, and plain")
            << reply(R"("a_topics":[],"a\u005ftopics":[{"question__topic__topic_name":"A"}])") << Outcome::Read;
        // The later value replaces the null, so the list is present in the result.
        QTest::newRow("a list null, then a list")
            << reply(R"("c_topics":null,"c_topics":[{"question__topic__topic_name":"C"}])") << Outcome::Read;
        QTest::newRow("a bad first row of a list after a good list")
            << reply(R"("a_topics":[{"question__topic__topic_name":"A"}],"b_topics":[{"marks":1}])")
            << Outcome::Refused;
        QTest::newRow("a bad last row of a list")
            << reply(
                   R"("fast_and_right":[{"question__topic__topic_name":"A"},{"question__topic__topic_name":" "}])")
            << Outcome::Refused;
        QTest::newRow("a row not a record at a list's end")
            << reply(R"("b_topics":[{"question__topic__topic_name":"A"},[]],"c_topics":[])") << Outcome::Refused;
        // A brace stands where the bracket has to close a_topics, though the members after it look
        // in order.
        QTest::newRow("a list closed by a brace")
            << reply(R"("a_topics":[{"question__topic__topic_name":"A"}},"b_topics":[])") << Outcome::Refused;
        // The last brace closes no list, so a_topics has no end although its only row is complete.
        QTest::newRow("a list left open to the reply's end")
            << QByteArray(R"({"status":"Success","a_topics":[{"question__topic__topic_name":"A"}})")
            << Outcome::Refused;
        // The closing quote of the name is missing, so the brackets and braces after it are part
        // of the text and close nothing.
        QTest::newRow("a string left open in a list")
            << QByteArray("{\"status\":\"Success\",\"a_topics\":[{\"question__topic__topic_name\":\"A}]}")
            << Outcome::Refused;
        QTest::newRow("bytes after the reply")
            << reply(R"("a_topics":[{"question__topic__topic_name":"A"}])") + "]" << Outcome::Refused;
        // What follows is well formed by itself, but it stands after the closing brace and so
        // belongs to no record.
        QTest::newRow("a list after the reply")
            << reply(R"("a_topics":[])") + R"(,"b_topics":[{"question__topic__topic_name":"B"}])"
            << Outcome::Refused;
        // A list of plain rows is read by a reader of its own, which takes a
        // key standing where the row before had it as that key: rows whose
        // keys change places, grow or shrink, and whatever that reader leaves
        // to the common one (an escape, a record as a value, a key twice)
        // halfway through a list.
        QTest::newRow("plain rows, their keys changing from row to row")
            << reply(R"("a_topics":[{"question__topic__topic_name":"A","marks":1,"marks_per_minute":2.5},
                 {"marks_per_minute":0.25,"question__topic__topic_name":"B","marks":-4,"mark":7},
                 {"question__topic__topic_name":"C","marks_per_minute":1,"marks":2,"time_taken":"12"},
                 {"question__topic__topic_name":"D","mark":true,"marks":false},{"question__topic__topic_name":"E"},
                 {"question__topic__topic_name":"F","question__sub_section__sub_section_name":null,"marks":null}],
                 "fast_but_wrong":[{"question__topic__topic_name":"A"},{"question__topic__topic_name":"B","marks":1}])")
            << Outcome::Read;
        // The third key of the rows is marks, then marks_per_minute, then mark, then marks again.
        // All start with the same four letters, so a key must be matched to its closing quote and
        // not just as far as the row before's.
        QTest::newRow("plain rows, a key longer or shorter than the row before's")
            << reply(R"("b_topics":[{"question__topic__topic_name":"A","marks":1,"accuracy":3},
                 {"question__topic__topic_name":"B","marks_per_minute":1,"accuracy":4},
                 {"question__topic__topic_name":"C","mark":3,"accuracy":5},
                 {"question__topic__topic_name":"D","marks":2,"accuracy":6}])")
            << Outcome::Read;
        // The space varies between rows: none in the second, and a line end, a tab or blanks in
        // the others, also just inside the brackets.
        QTest::newRow("plain rows, with space in some")
            << reply("\"c_topics\":[ {\"question__topic__topic_name\" : \"A\" ,\n\t\"marks\" : 1 } ,\r\n"
                     "{\"question__topic__topic_name\":\"B\",\"marks\":2},{ \"question__topic__topic_name\":\"C\" "
                     "}]")
            << Outcome::Read;
        // The texts have characters of two, three and four bytes. The name with é also comes as an
        // escape in another list and has to give the same text.
        QTest::newRow("plain rows, texts in UTF-8 as sent")
            << reply(
                   R"("slow_but_right":[{"question__topic__topic_name":"Ratios é","question__sub_section__sub_section_name":"अंकगणित"},
                 {"question__topic__topic_name":"時間と距離","question__sub_section__sub_section_name":"अंकगणित","time_taken":"😀"}],
                 "fast_and_right":[{"question__topic__topic_name":"Ratios \u00e9"}])")
            << Outcome::Read;
        // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the expected figure is its
        // rounded neighbour 9007199254740992. 0.30000000000000004 needs all 17 digits to come back
        // the same, and -0 and -0.0 differ in kind.
        QTest::newRow("plain rows, numbers of every form")
            << reply(R"("slow_and_wrong":[{"question__topic__topic_name":"A","marks":0.1,"time_taken":-2.25,
                 "total_attempted":123456789012345.6,"total_correct":0.123456789012345,"accuracy":1.5e3,
                 "marks_per_minute":-0.0,"strong_threshold":100000000000000000,"weak_threshold":0.30000000000000004},
                 {"question__topic__topic_name":"B","marks":1E-7,"time_taken":-0,"total_attempted":9007199254740993.0,
                 "total_correct":-123456789012345678,"accuracy":2.5E+2,"marks_per_minute":10.00},
                 {"question__topic__topic_name":"C","marks":0.7,"time_taken":2.9,"total_attempted":0.0013,"total_correct":123.4567}])")
            << Outcome::Read;
        QTest::newRow("plain rows, then a key written with an escape")
            << reply(R"("a_topics":[{"question__topic__topic_name":"A","marks":1},
                 {"question__topic__topic_n\u0061me":"B","marks":2},{"question__topic__topic_name":"C","marks":3}])")
            << Outcome::Read;
        // A record is allowed as a figure, so the row is read in full, and a plain row follows it.
        QTest::newRow("plain rows, then a figure a record")
            << reply(R"("c_topics":[{"question__topic__topic_name":"A","marks":1},
                 {"question__topic__topic_name":"B","marks":{"of":[1,2]}},{"question__topic__topic_name":"C"}])")
            << Outcome::Read;
        // In the second row marks is 1 and then 2; the last one, 2, is kept.
        QTest::newRow("plain rows, then a figure twice")
            << reply(R"("fast_and_right":[{"question__topic__topic_name":"A","marks":1},
                 {"question__topic__topic_name":"B","marks":1,"marks":2}])")
            << Outcome::Read;
        // The same id is fine as a number in the first row and refused as text in the second, so
        // the kind has to be checked in each row and not just for the key.
        QTest::newRow("plain rows, then an id as text")
            << reply(R"("b_topics":[{"question__topic__topic_name":"A","question__sub_section_id":4},
                 {"question__topic__topic_name":"B","question__sub_section_id":"4"}])")
            << Outcome::Refused;
        QTest::newRow("plain rows, then a text that is not UTF-8")
            << reply("\"a_topics\":[{\"question__topic__topic_name\":\"A\"},{\"question__topic__topic_name\":"
                     "\"B\xC3\"}]")
            << Outcome::Refused;
    }
    void abcReplyReadAsTheTreeReadsIt()
    {
        QFETCH(QByteArray, body);
        QFETCH(Outcome, outcome);
        // The contract is looked up by the reply's path. The path has to be one findRequest knows,
        // as its result is dereferenced at once.
        const Api::ReplyContract& contract =
            Api::contractFor(*Api::findRequest(QStringLiteral("/abc_analysis_new")), {});
        // The lambda turns a reply into the record's JSON text. As text, a changed key order, a
        // missing key or a 1 in place of 1.0 all make a difference.
        ONE_READING_CHECK(body, contract, outcome, [](const Api::JsonView& reply) {
            return QByteArray::fromStdString(ABCAnalysisModel::fromJson(reply).toJson().dump());
        });
    }
};

// This main creates no GUI application, so a test added here cannot make widgets or use fonts or
// pixmaps; the chart functions tested above work on plain numbers.
QTEST_GUILESS_MAIN(AnalysisRecordsTest)
#include "tst_analysis_records.moc"
