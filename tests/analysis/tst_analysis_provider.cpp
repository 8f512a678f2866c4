/*
 * Runs SingleTestAnalysisProveder against a scripted local service and checks the requests it
 * sends, the state it ends up in and how it recovers when a load fails. Most tests come in pairs:
 * a slot ending in _data fills a table, and the slot it is named after runs once for each row. A
 * typical run scripts a reply on m_service, starts a load through analysis(), waits for the
 * returned future and then reads the provider's getters. Replies must be scripted before the load
 * that is to receive them. The two long-reply tests work out their expected result by parsing the
 * same body as a JSON tree, then compare the provider with it.
 */
#include "AnalysisFixture.h"
#include "Api/ApiClient.h"
#include "Api/ReplyContract.h"
#include "Api/Requests.h"
#include "Model/RecordJson.h"

using json = nlohmann::ordered_json;
using ExamAnalysisModel::DifficultyWiseStatistics;

namespace {

// A reply of body; with a gate, held until the test opens it.
devserver::ScriptedReply replyOf(const std::string& body, const std::string& gate = {})
{
    // An empty gate leaves the reply free to go out at once. staleRepliesNeverShow depends on that
    // to let its second reply overtake a gated first one.
    devserver::ScriptedReply reply;
    reply.body = body;
    reply.gate = gate;
    return reply;
}

// Builds the smallest stats reply that the provider accepts: one scorecard row and an empty
// section list. Only the test id and the question count vary, because those are what the callers
// use to tell replies apart (250 questions show up as 25 pages, for example).
std::string statsOf(int testId, int totalQuestion)
{
    return json{{"status", "Success"},
                {"exam_wise_stats", json::array({{{"mock_test__id", testId},
                                                  {"total_question", totalQuestion},
                                                  {"right", 10},
                                                  {"wrong", 2},
                                                  {"marks", 28},
                                                  {"percentile", 91.5},
                                                  {"marks_per_minute", 0.4}}})},
                {"section_wise_stats", json::array()}}
        .dump();
}

} // namespace

// Qt Test finds the private slots through the meta-object and calls them itself, so a test needs
// no registration. A slot ending in _data is run as the table of its partner and not as a test, so
// the two names must stay in step.
class AnalysisProviderTest : public AnalysisFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test.
    void initTestCase() { setUpOnce(); }
    // Runs before each test and again before each table row, so no row sees what the previous one
    // left behind. The settled() check sits here because a failure in init() makes Qt Test skip
    // the row instead of running it while earlier work is still going on.
    void init()
    {
        setUpEach();
        QVERIFY(settled());
    }

    // A page holds ten questions and a part-filled page counts as a whole one: 10 gives 1, 11
    // gives 2, 101 gives 11. The result does not fall below 1, even when the count is absent or
    // null.
    void pageCount_data()
    {
        QTest::addColumn<QByteArray>("count"); // JSON text; empty for a missing count
        QTest::addColumn<int>("pages");
        QTest::newRow("missing") << QByteArray() << 1;
        QTest::newRow("empty text") << QByteArray(R"("")") << 1;
        QTest::newRow("null") << QByteArray("null") << 1;
        QTest::newRow("9") << QByteArray("9") << 1;
        QTest::newRow("10") << QByteArray("10") << 1;
        QTest::newRow("11") << QByteArray("11") << 2;
        QTest::newRow("101") << QByteArray("101") << 11;
        QTest::newRow("250") << QByteArray("250") << 25;
        // A count that arrives as text is still read as a number, so "25" gives 3 pages, while
        // text that holds no number falls back to 1.
        QTest::newRow("numeric text") << QByteArray(R"("25")") << 3;
        QTest::newRow("other text") << QByteArray(R"("many")") << 1;
    }
    void pageCount()
    {
        QFETCH(QByteArray, count);
        QFETCH(int, pages);
        // No bytes at all is not valid JSON, so the missing count cannot go through parse(); a
        // default-built view takes its place.
        if (count.isEmpty()) {
            QCOMPARE(SingleTestAnalysisProveder::pageCount(Api::JsonView()), pages);
        } else {
            const std::optional<Api::JsonView> value = Api::JsonView::parse(count);
            // QVERIFY returns from the test on failure, which keeps the dereference below from
            // touching an empty optional.
            QVERIFY(value);
            QCOMPARE(SingleTestAnalysisProveder::pageCount(*value), pages);
        }
    }

    // Rows by level, exactly compared; a missing level keeps its zeros.
    void difficultyRows_data()
    {
        // The expected rows are flattened into nine numbers, three for each level in the order
        // Easy, Medium, Hard, whatever order the reply lists them in.
        QTest::addColumn<QByteArray>("levels");
        QTest::addColumn<bool>("countMode");
        QTest::addColumn<QList<int>>("rows"); // right, wrong, skip of Easy, Medium, Hard
        // Medium is left out, and Hard has neither a wrong count nor any times, so one input
        // covers both a missing level and missing fields.
        const QByteArray easyHard =
            R"([{"question__difficulty_level":"Easy","total_question":10,"right":6,"wrong":3,
                 "total_time_taken":500,"total_time_right":200,"total_time_wrong":100},
                {"question__difficulty_level":"Hard","total_question":4,"right":1}])";
        // In count mode, skip is the total less right and wrong: Easy gives 10 - 6 - 3 = 1. Hard
        // has no wrong count, which reads as 0, so its skip is 4 - 1 - 0 = 3.
        QTest::newRow("easy and hard, count") << easyHard << true << QList<int>{6, 3, 1, 0, 0, 0, 1, 0, 3};
        // In time mode the three figures come from the time fields, and the third is the whole
        // time taken: Easy shows 500, not 500 - 200 - 100. Hard has counts but no times, so its
        // row is all zeros here.
        QTest::newRow("easy and hard, time") << easyHard << false << QList<int>{200, 100, 500, 0, 0, 0, 0, 0, 0};
        // The level name is matched without regard to case. The skip is 5 - 2 - 2 = 1.
        QTest::newRow("lower-case medium")
            << QByteArray(R"([{"question__difficulty_level":"medium","total_question":5,"right":2,"wrong":2}])")
            << true << QList<int>{0, 0, 0, 2, 2, 1, 0, 0, 0};
        // Rows of the same level replace each other and are not added up: right is 4, not 1 + 4 =
        // 5, and the skip is 4 - 4 = 0.
        QTest::newRow("later row wins")
            << QByteArray(R"([{"question__difficulty_level":"Easy","right":1},{"question__difficulty_level":"Easy",
                             "right":4,"total_question":4}])")
            << true << QList<int>{4, 0, 0, 0, 0, 0, 0, 0, 0};
        // The last row of each level counts even with other levels in between. Hard ends as 2
        // right of 5, so 3 skipped; Easy as 1 right and 1 wrong of 3, so 1 skipped. The row whose
        // level is null belongs to no level, and its 7 appears nowhere.
        QTest::newRow("levels repeated, interleaved")
            << QByteArray(R"([{"question__difficulty_level":"Hard","right":9},{"question__difficulty_level":"Easy",
                             "right":8},{"question__difficulty_level":"Hard","right":2,"total_question":5},
                             {"question__difficulty_level":null,"right":7},{"question__difficulty_level":"Easy",
                             "right":1,"wrong":1,"total_question":3},{"question__difficulty_level":"Medium",
                             "right":3,"total_question":3}])")
            << true << QList<int>{1, 1, 1, 3, 0, 0, 2, 0, 3};
    }
    // The chart is laid out from the rows it draws alone (the last of each
    // level), which is what a long reply is cut down to off the UI thread.
    void difficultyRows()
    {
        QFETCH(QByteArray, levels);
        QFETCH(bool, countMode);
        QFETCH(QList<int>, rows);
        const auto parsed =
            RecordJson::elements<DifficultyWiseStatistics>(json::parse(levels.toStdString()), "levels");
        const auto drawn = SingleTestAnalysisProveder::drawnLevels(parsed);
        // drawnLevels keeps at most one row for each of the three levels, however many rows came
        // in.
        QVERIFY(drawn.size() <= 3);
        // Cutting the rows down must not alter the chart. If drawnLevels kept the first row of a
        // level instead of the last, the repeated-level rows of the table would fail here.
        QCOMPARE(SingleTestAnalysisProveder::chartRows(drawn, countMode),
                 SingleTestAnalysisProveder::chartRows(parsed, countMode));
        const auto chart = SingleTestAnalysisProveder::chartRows(drawn, countMode);
        // The chart has three rows even when the reply names fewer levels. This check also comes
        // before chart[0] and chart[2] are indexed, since a failed QCOMPARE leaves the test.
        QCOMPARE(chart.size(), 3);
        QList<int> values;
        // Flattens the chart in the same order as the table's rows column: right, wrong, skip,
        // level by level.
        for (const auto& row : chart)
            values << row.right << row.wrong << row.skip;
        QCOMPARE(values, rows);
        QCOMPARE(chart[0].label, QStringLiteral("Easy"));
        // The x positions count from 1, so the third row, Hard, sits at 3.
        QCOMPARE(chart[2].x, 3.0);
    }

    // The operation number picks a case of the switch in wireFields(), so the two must be changed
    // together. The fields and values lists run in parallel: values[i] is what fields[i] must
    // carry.
    void wireFields_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("stats") << 0 << "/exam-analysis-new"
                               << QStringList{"student_id", "id", "device_id", "api_token", "type"}
                               << QStringList{"101", "1501", "DEV-1", "demo-token-101", "stats"};
        // A section id of 0 means the whole test, and then section_id is left out of the request
        // instead of being sent as 0.
        QTest::newRow("difficulty, whole test")
            << 1 << "/exam_section_analysis_new" << QStringList{"student_id", "exam_id", "api_token", "type"}
            << QStringList{"101", "1501", "demo-token-101", "difficulty_wise_stats"};
        // The caller gives no page here, yet loading question_wise_stats through this method asks
        // for page 1. The chosen section comes after the page.
        QTest::newRow("first page, a section")
            << 2 << "/exam_section_analysis_new"
            << QStringList{"student_id", "exam_id", "api_token", "type", "page", "section_id"}
            << QStringList{"101", "1501", "demo-token-101", "question_wise_stats", "1", "13"};
        // An absent section (std::nullopt) is treated on the wire like section 0: the field is not
        // sent.
        QTest::newRow("page 3, no section")
            << 3 << "/exam_section_analysis_new"
            << QStringList{"student_id", "exam_id", "api_token", "type", "page"}
            << QStringList{"101", "1501", "demo-token-101", "question_wise_stats", "3"};
        // Test 0 and section 0 both mean nothing chosen, so only the student and the token go out.
        QTest::newRow("abc, nothing chosen") << 4 << "/abc_analysis_new" << QStringList{"student_id", "api_token"}
                                             << QStringList{"101", "demo-token-101"};
        QTest::newRow("abc, a section")
            << 5 << "/abc_analysis_new" << QStringList{"student_id", "api_token", "exam_id", "section_id"}
            << QStringList{"101", "demo-token-101", "1501", "12"};
        QTest::newRow("bookmark") << 6 << "/save_question"
                                  << QStringList{"student_id", "question_id", "test_id", "is_saved"}
                                  << QStringList{"101", "50007", "1501", "1"};
    }
    // Makes one call for each row and compares the request the service received with the table.
    // The replies are those the service gives without any scripting here; only the sending side is
    // checked.
    void wireFields()
    {
        QFETCH(int, operation);
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, values);
        SingleTestAnalysisProveder& a = analysis();
        switch (operation) {
        case 0:
            QVERIFY(waitFor(a.loadData(1501, QStringLiteral("stats"))));
            break;
        case 1:
            QVERIFY(waitFor(a.loadExamSectionAnalysis(0, 1501, QStringLiteral("difficulty_wise_stats"))));
            break;
        case 2:
            QVERIFY(waitFor(a.loadExamSectionAnalysis(13, 1501, QStringLiteral("question_wise_stats"))));
            break;
        case 3:
            QVERIFY(waitFor(a.loadExamSectionAnalysisQuestionsList(std::nullopt, 1501, 3)));
            break;
        case 4:
            QVERIFY(waitFor(a.loadAbcAnalysis(0, 0)));
            break;
        case 5:
            QVERIFY(waitFor(a.loadAbcAnalysis(12, 1501)));
            break;
        default:
            QVERIFY(waitFor(a.saveQuestions(50007, 1501, 1)));
        }
        const auto requests = sent(path.toUtf8().constData());
        // Exactly one request may reach the path: a repeated call would fail here, and so would
        // none. It also makes requests[0] valid for the lines below.
        QCOMPARE(requests.size(), std::size_t(1));
        // Compares the whole list of names, so an extra field, such as a section_id sent as 0,
        // fails just as a missing one does.
        QCOMPARE(fieldNames(requests[0]), fields);
        QStringList sentValues;
        for (const QString& field : fields)
            sentValues << fieldValue(requests[0], field.toUtf8().constData());
        QCOMPARE(sentValues, values);
    }

    // Full mocks load the leaderboard and percentiles; other tests the chart and first page.
    void openingSequence_data()
    {
        // The test type code decides both which requests openTest() makes after stats and which
        // tab it selects. Codes 5 and 8 take one route, and 3 takes the other.
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("tab");
        QTest::newRow("full mock") << 5 << QStringList{"stats", "leaderboard", "percentile_mapper"} << "Overall";
        QTest::newRow("advance mock") << 8 << QStringList{"stats", "leaderboard", "percentile_mapper"}
                                      << "Overall";
        QTest::newRow("weekly") << 3 << QStringList{"stats", "difficulty_wise_stats", "question_wise_stats"}
                                << "Sectional Analytics";
    }
    void openingSequence()
    {
        QFETCH(int, code);
        QFETCH(QStringList, types);
        QFETCH(QString, tab);
        // This is a global that the provider reads, so it has to be set before openTest() is
        // called.
        Constant::testTypeCode = code;
        // Starts from a tab that no row expects, so the check on selectedTab() passes only if
        // openTest() changed it.
        analysis().setSelectedTab(QStringLiteral("ABCAnalysis"));
        analysis().openTest(1501);
        // No future is waited on here, so the test polls until three requests have arrived. The
        // settled() check that follows gives any further request time to show up, and it would
        // then make the lists differ.
        QTRY_VERIFY(m_service->requests().size() >= std::size_t(3));
        QVERIFY(settled());
        QStringList seen;
        for (const auto& request : m_service->requests())
            seen << fieldValue(request, "type");
        // The requests may arrive in any order, so both lists are sorted and only their contents
        // are compared, duplicates included.
        seen.sort();
        types.sort();
        QCOMPARE(seen, types);
        QCOMPARE(analysis().selectedTab(), tab);
        QTRY_VERIFY(!analysis().loading());
        QCOMPARE(analysis().examId(), 1501);
        QVERIFY(!analysis().examWiseStats().isEmpty());
    }

    // A stats reply without its scorecard row has no figures to show: it
    // fails (the page offers its retry) rather than showing a result of 0.
    void statsSetPageCountAndAnEmptyListFails()
    {
        // 250 questions at ten a page give the 25 pages checked below.
        m_service->reply("/exam-analysis-new", 200, statsOf(1501, 250));
        QVERIFY(waitFor(analysis().loadData(1501, QStringLiteral("stats"))));
        QCOMPARE(analysis().totalPages(), 25);
        QVERIFY(!analysis().statsFailed());
        // The status is still "Success" here, so it is the empty scorecard list alone that makes
        // this load fail.
        m_service->reply("/exam-analysis-new", 200,
                         R"({"status":"Success","exam_wise_stats":[],"section_wise_stats":[]})");
        QVERIFY(waitFor(analysis().loadData(1501, QStringLiteral("stats"))));
        QVERIFY(analysis().statsFailed());
        // The row from the first load must be gone as well: a failed reload does not leave the
        // earlier figures on show as if they were current.
        QVERIFY(analysis().examWiseStats().isEmpty());
        QVERIFY(!analysis().statsLoading());
        QVERIFY(!analysis().loading());
    }

    // Every way a load can fail leaves no busy flag behind and keeps the page on show.
    void failuresClearBusyFlags_data()
    {
        QTest::addColumn<int>("kind"); // 0 status text, 1 not JSON, 2 dropped, 3 wrong shape
        // The status is compared exactly, so "success" in lower case counts as a failure.
        QTest::newRow("lower-case success") << 0;
        QTest::newRow("not json") << 1;
        QTest::newRow("dropped") << 2;
        QTest::newRow("wrong shape") << 3;
    }
    void failuresClearBusyFlags()
    {
        QFETCH(int, kind);
        Constant::testTypeCode = 5;
        // Loads a good first page before anything is made to fail, so there is a page on screen
        // for the failed load to keep.
        QVERIFY(waitFor(analysis().loadExamSectionAnalysis(0, 1501, QStringLiteral("question_wise_stats"))));
        // Takes a copy of the id, since a reference into the question list would not survive the
        // list being replaced.
        const auto firstPage = analysis().questionStats().questionWiseStats->first().questionId;
        const char* paths[] = {"/exam-analysis-new", "/exam_section_analysis_new"};
        // Both paths get the same kind of failure: stats and leaderboard use the first, the
        // question pages the second. One body can serve both, because each load reads only its own
        // part of it.
        for (const char* path : paths) {
            if (kind == 0)
                m_service->reply(path, 200, R"({"status":"success","question_wise_stats":"x"})");
            else if (kind == 1)
                m_service->reply(path, 200, "<html>busy</html>");
            else if (kind == 2)
                m_service->drop(path);
            else
                m_service->reply(path, 200, R"({"status":"Success","exam_wise_stats":[{"rank":"first"}],
                                               "question_wise_stats":[7]})");
        }
        // The futures finish even when the load fails, so waitFor() succeeds here. The failure is
        // seen in the provider's state and not in the future.
        QVERIFY(waitFor(analysis().loadData(1501, QStringLiteral("stats"))));
        QVERIFY(waitFor(analysis().loadData(1501, QStringLiteral("leaderboard"))));
        // The pager is moved before the page is asked for, so when the load fails it stands on 4
        // while page 1 is still shown.
        analysis().setCurrentPage(4);
        QVERIFY(waitFor(analysis().loadExamSectionAnalysisQuestionsList(0, 1501, 4)));
        QVERIFY(!analysis().statsLoading());
        QVERIFY(!analysis().leaderboardLoading());
        QVERIFY(!analysis().questionsLoading());
        QVERIFY(!analysis().loading());
        // The pager goes back to the page still on screen.
        QCOMPARE(analysis().currentPage(), 1);
        // The questions of page 1 are still there: a failed page load does not empty or replace
        // the list.
        QCOMPARE(analysis().questionStats().questionWiseStats->first().questionId, firstPage);
    }

    void staleRepliesNeverShow_data()
    {
        QTest::addColumn<int>("kind"); // 0 test, 1 section, 2 page
        QTest::newRow("test") << 0;
        QTest::newRow("section") << 1;
        QTest::newRow("page") << 2;
    }
    // Sends two requests for different things, holds back the reply to the first and lets it
    // through only after the second has been shown. The late reply must then change nothing. Each
    // case gives the two replies different figures, so it is clear which one is on show.
    void staleRepliesNeverShow()
    {
        QFETCH(int, kind);
        SingleTestAnalysisProveder& a = analysis();
        QFuture<void> first, second;
        if (kind == 0) {
            // Scripted replies are handed out in the order they were added, so the gated one
            // belongs to the first request and the open one to the second.
            m_service->scriptOnce("/exam-analysis-new", replyOf(statsOf(1501, 40), "first"));
            m_service->scriptOnce("/exam-analysis-new", replyOf(statsOf(1311, 120)));
            first = a.loadData(1501, QStringLiteral("stats"));
            // Waits until the first request has reached the service before the second is made.
            // Without this the second could arrive first, take the gated reply and turn the test
            // around.
            QTRY_VERIFY(m_service->requests().size() >= std::size_t(1));
            second = a.loadData(1311, QStringLiteral("stats"));
        } else if (kind == 1) {
            m_service->scriptOnce("/exam_section_analysis_new",
                                  replyOf(R"({"status":"Success","difficulty_wise_stats":[
                                      {"question__difficulty_level":"Easy","total_question":120,"right":99,"wrong":1}]})",
                                          "first"));
            m_service->scriptOnce("/exam_section_analysis_new",
                                  replyOf(R"({"status":"Success","difficulty_wise_stats":[
                                      {"question__difficulty_level":"Easy","total_question":10,"right":5,"wrong":1}]})"));
            first = a.loadExamSectionAnalysis(11, 1501, QStringLiteral("difficulty_wise_stats"));
            QTRY_VERIFY(m_service->requests().size() >= std::size_t(1));
            second = a.loadExamSectionAnalysis(12, 1501, QStringLiteral("difficulty_wise_stats"));
        } else {
            // These replies carry no status at all and the page is still accepted, unlike a reply
            // whose status is there but is not "Success".
            m_service->scriptOnce(
                "/exam_section_analysis_new",
                replyOf(R"({"total_questions":200,"question_wise_stats":[{"question_id":2}]})", "first"));
            m_service->scriptOnce("/exam_section_analysis_new",
                                  replyOf(R"({"total_questions":200,"question_wise_stats":[{"question_id":3}]})"));
            // The page asked for is also made the current page, as each later request does too;
            // the held reply for page 2 thus comes back when the pager is already on 3.
            a.setCurrentPage(2);
            first = a.loadExamSectionAnalysisQuestionsList(std::nullopt, 1501, 2);
            QTRY_VERIFY(m_service->requests().size() >= std::size_t(1));
            a.setCurrentPage(3);
            second = a.loadExamSectionAnalysisQuestionsList(std::nullopt, 1501, 3);
        }
        // The second load has to finish while the first is still held. Waiting for the first one
        // here would hang until the timeout, since its gate is not yet open.
        QVERIFY(waitFor(second));
        m_service->openGate("first");
        // The overtaken load's future still finishes, so code that waits on it is not left
        // hanging.
        QVERIFY(waitFor(first));
        if (kind == 0) {
            QCOMPARE(a.examWiseStats().size(), 1);
            QCOMPARE(*a.examWiseStats().first().mockTestId, 1311);
            // 120 questions give 12 pages; the late reply's 40 would have given 4.
            QCOMPARE(a.totalPages(), 12);
            QCOMPARE(a.examId(), 1311);
        } else if (kind == 1) {
            QCOMPARE(a.difficultyChart().first().right, 5);
            QCOMPARE(a.sectionId(), 12);
        } else {
            QCOMPARE(*a.questionStats().questionWiseStats->first().questionId, 3);
            QCOMPARE(a.currentPage(), 3);
        }
        // Neither the overtaken request nor the newer one may leave its busy flag set.
        QVERIFY(!a.statsLoading() && !a.questionsLoading());
    }

    // The chart alone: its rows are zeros until a reply fills them, and the
    // question pager stays on the page it shows.
    void difficultyLoadShowsZeroRowsUntilItsReply()
    {
        // The load is made to fail, so whatever the chart shows afterwards did not come from a
        // reply.
        m_service->reply("/exam_section_analysis_new", 200, R"({"status":"Failed"})");
        // Chart and question pages share a service path, so this sets a page other than 1 to show
        // that loading the chart leaves the pager alone.
        analysis().setCurrentPage(3);
        QVERIFY(waitFor(analysis().loadExamSectionAnalysis(0, 1501, QStringLiteral("difficulty_wise_stats"))));
        const QList<DifficultChartData> zeroRows{{1, 0, 0, 0, QStringLiteral("Easy")},
                                                 {2, 0, 0, 0, QStringLiteral("Medium")},
                                                 {3, 0, 0, 0, QStringLiteral("Hard")}};
        QCOMPARE(analysis().difficultyChart(), zeroRows);
        QCOMPARE(analysis().currentPage(), 3);
    }

    // A chart reply of thousands of rows (read from its bytes) gives the chart
    // that reading its JSON tree gives, and one the tree's reading refuses
    // (a status other than "Success", a row without its counts, a count of
    // the wrong type) fails the load instead of drawing zeros.
    void longDifficultyReplyReadsAsItsTree_data()
    {
        // Names the one alteration made to an otherwise good reply; the empty name leaves it as
        // built.
        QTest::addColumn<QString>("change");
        QTest::newRow("as sent") << QString();
        QTest::newRow("status Failed") << QStringLiteral("status");
        QTest::newRow("a row without its right count") << QStringLiteral("missing");
        QTest::newRow("a count as text") << QStringLiteral("text");
        QTest::newRow("a count as a fraction") << QStringLiteral("fraction");
        QTest::newRow("a level made null") << QStringLiteral("null level");
        QTest::newRow("a row that is a number") << QStringLiteral("number row");
    }
    void longDifficultyReplyReadsAsItsTree()
    {
        QFETCH(QString, change);
        static const char* const levels[] = {"Easy", "Medium", "Hard"};
        json rows = json::array();
        // The levels take turns, so the last three rows are the ones drawn: 19997 is Hard, 19998
        // Easy and 19999 Medium. In count mode, row 19998 has a total of 26, 0 right and 3 wrong,
        // so 23 skipped.
        for (int i = 0; i < 20000; ++i)
            rows.push_back({{"question__difficulty_level", levels[i % 3]},
                            {"total_question", 20 + i % 7},
                            {"right", i % 11},
                            {"wrong", i % 5},
                            {"total_time_taken", 1500 + i},
                            {"total_time_right", 700 + i % 13},
                            {"total_time_wrong", 400 + i % 17}});
        json reply{{"status", "Success"}, {"difficulty_wise_stats", rows}};
        // This is the last Easy row, so the alteration hits a row that the chart really draws. It
        // refers into reply itself, because rows was copied into it and changing rows would no
        // longer have any effect.
        json& last = reply["difficulty_wise_stats"][19998];
        if (change == QLatin1String("status"))
            reply["status"] = "Failed";
        else if (change == QLatin1String("missing"))
            last.erase("right");
        else if (change == QLatin1String("text"))
            last["right"] = "7";
        else if (change == QLatin1String("fraction"))
            last["right"] = 7.5;
        else if (change == QLatin1String("null level"))
            last["question__difficulty_level"] = nullptr;
        else if (change == QLatin1String("number row"))
            last = 7;
        const std::string body = reply.dump();
        // Keeps the reply long. If the rows were cut down, the test could go on passing without
        // reading a long reply at all.
        QVERIFY(body.size() > 1024 * 1024);
        // What the tree gives, or nothing when its path's contract or its
        // reading refuses the reply.
        std::optional<QList<DifficultChartData>> expected;
        const json tree = json::parse(body);
        const Api::Request* request = Api::findRequest(QStringLiteral("/exam_section_analysis_new"));
        QVERIFY(request);
        // The contract depends on the request's fields as well as its path, since one path serves
        // several types of reply.
        const Api::ReplyContract& contract =
            Api::contractFor(*request, {{QStringLiteral("type"), QStringLiteral("difficulty_wise_stats")}});
        // Indexing a const tree needs the key to be there. That holds because no change in this
        // table removes the status.
        if (!contract.refusal(tree) && tree["status"] == "Success") {
            try {
                expected = SingleTestAnalysisProveder::chartRows(
                    SingleTestAnalysisProveder::drawnLevels(
                        RecordJson::list<DifficultyWiseStatistics>(tree, "difficulty_wise_stats").value()),
                    analysis().countMode());
            } catch (const std::exception&) {
                expected.reset();
            }
        }
        // These two checks pin the clear cases by hand. Without them, a tree reading that refused
        // everything, or nothing, could agree with the provider and pass unnoticed. The other
        // changes are left to the tree's verdict.
        if (change.isEmpty())
            QVERIFY(expected);
        if (change == QLatin1String("status") || change == QLatin1String("missing") ||
            change == QLatin1String("number row"))
            QVERIFY(!expected);
        m_service->reply("/exam_section_analysis_new", 200, body);
        QVERIFY(waitFor(analysis().loadExamSectionAnalysis(0, 1501, QStringLiteral("difficulty_wise_stats"))));
        // The provider must fail exactly when the tree gives nothing, so neither side may be
        // stricter than the other.
        QCOMPARE(analysis().difficultyFailed(), !expected.has_value());
        if (expected)
            QCOMPARE(analysis().difficultyChart(), *expected);
    }

    // A scorecard and a leaderboard of thousands of sections and leaders
    // (read from their bytes, each leader with their section scores) give
    // what reading the JSON tree gives; a reply the tree's reading refuses
    // fails its load, with nothing shown, never zeros or blank ranks.
    void longScorecardReadsAsItsTree_data()
    {
        // One body holds both the scorecard and the leaderboard, and each is loaded by its own
        // request. The two flags say which of them must still be shown, so damage to one part must
        // not fail the other.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("scorecardShown");
        QTest::addColumn<bool>("leadersShown");
        QTest::newRow("as sent") << QString() << true << true;
        QTest::newRow("a leader's scores left out") << QStringLiteral("scores missing") << true << true;
        QTest::newRow("a leader's scores null") << QStringLiteral("scores null") << true << true;
        QTest::newRow("a leader's scores empty") << QStringLiteral("scores empty") << true << true;
        // From here to the row without a rank, one bad score or leader among a thousand fails the
        // whole leaderboard instead of being skipped. Scores that are missing, null or empty as a
        // whole are allowed, as the rows above show.
        QTest::newRow("a score without marks") << QStringLiteral("marks missing") << true << false;
        QTest::newRow("a score's marks null") << QStringLiteral("marks null") << true << false;
        QTest::newRow("a score's marks as text") << QStringLiteral("marks text") << true << false;
        QTest::newRow("a score that is a number") << QStringLiteral("score number") << true << false;
        QTest::newRow("scores as a record") << QStringLiteral("scores record") << true << false;
        QTest::newRow("a leader without rank") << QStringLiteral("rank missing") << true << false;
        QTest::newRow("no overall row") << QStringLiteral("no overall") << false << true;
        QTest::newRow("the overall row without percentile")
            << QStringLiteral("percentile missing") << false << true;
        QTest::newRow("the overall rows missing") << QStringLiteral("overall missing") << false << true;
        QTest::newRow("a section without its id") << QStringLiteral("section id missing") << false << true;
        QTest::newRow("a section's marks as a fraction") << QStringLiteral("section fraction") << false << true;
        // The section list may be left out altogether, while the overall rows may not.
        QTest::newRow("sections left out") << QStringLiteral("sections missing") << true << true;
        // The status covers the whole reply, so here both loads fail.
        QTest::newRow("status Failed") << QStringLiteral("status") << false << false;
        QTest::newRow("status missing") << QStringLiteral("status missing") << false << false;
    }
    void longScorecardReadsAsItsTree()
    {
        QFETCH(QString, change);
        QFETCH(bool, scorecardShown);
        QFETCH(bool, leadersShown);
        const int count = 1000;
        json sections = json::array();
        json leaders = json::array();
        for (int i = 1; i <= count; ++i) {
            // Every third section sends its percentile as text and the others as a number, so both
            // forms have to come out as the tree reads them.
            sections.push_back({{"section__section_name", "Section " + std::to_string(i)},
                                {"section_id", 100 + i},
                                {"marks", 20 + i % 40},
                                {"time_taken", 1800 + i % 600},
                                {"marks_per_minute", 0.8},
                                {"percentile", i % 3 ? json(91.5) : json("91.5")}});
            // Three scores for each leader, with a non-ASCII letter in the section names, so
            // reading from the bytes must also decode text as the tree does.
            json scores = json::array();
            for (int k = 0; k < 3; ++k)
                scores.push_back({{"question__section_id", 101 + k},
                                  {"question__section__section_name", "Section \u00e9 " + std::to_string(k)},
                                  {"marks", 30 - k - i % 4}});
            leaders.push_back({{"rank", i}, {"overall_score", 90 - i % 50}, {"section_scores", scores}});
        }
        json reply{{"status", "Success"},
                   {"exam_wise_stats", json::array({{{"mock_test__id", 1501},
                                                     {"total_question", 66},
                                                     {"right", 42},
                                                     {"wrong", 8},
                                                     {"marks", 120},
                                                     {"marks_per_minute", 1.0},
                                                     {"percentile", 97.2}}})},
                   {"section_wise_stats", sections},
                   {"top_10_leaders", leaders}};
        // Index 998 is the leader ranked 999, next to last, so a reader that stops checking early
        // would miss the damage. The references are taken before the change and only one branch
        // runs, so none is used after an erase has made it invalid.
        json& leader = reply["top_10_leaders"][count - 2];
        json& score = leader["section_scores"][1];
        json& overall = reply["exam_wise_stats"][0];
        json& section = reply["section_wise_stats"][count - 2];
        if (change == QLatin1String("scores missing"))
            leader.erase("section_scores");
        else if (change == QLatin1String("scores null"))
            leader["section_scores"] = nullptr;
        else if (change == QLatin1String("scores empty"))
            leader["section_scores"] = json::array();
        else if (change == QLatin1String("marks missing"))
            score.erase("marks");
        else if (change == QLatin1String("marks null"))
            score["marks"] = nullptr;
        else if (change == QLatin1String("marks text"))
            score["marks"] = "7";
        else if (change == QLatin1String("score number"))
            score = 7;
        else if (change == QLatin1String("scores record"))
            leader["section_scores"] = json{{"marks", 7}};
        else if (change == QLatin1String("rank missing"))
            leader.erase("rank");
        else if (change == QLatin1String("percentile missing"))
            overall.erase("percentile");
        else if (change == QLatin1String("section id missing"))
            section.erase("section_id");
        else if (change == QLatin1String("section fraction"))
            section["marks"] = 7.5;
        else if (change == QLatin1String("no overall"))
            reply["exam_wise_stats"] = json::array();
        else if (change == QLatin1String("overall missing"))
            reply.erase("exam_wise_stats");
        else if (change == QLatin1String("sections missing"))
            reply.erase("section_wise_stats");
        else if (change == QLatin1String("status"))
            reply["status"] = "Failed";
        else if (change == QLatin1String("status missing"))
            reply.erase("status");
        const std::string body = reply.dump();
        // Ties the size to the client's own constant, so the reply remains well above it if that
        // value is raised a little, and the check fails if it is raised a lot.
        QVERIFY(qsizetype(body.size()) > 4 * Api::ApiClient::kParseAsideBytes);

        // What the tree gives, written out, or nothing when the path's
        // contract or the tree's reading refuses the reply.
        const json tree = json::parse(body);
        // Gives what read() returns if the contract for this type accepts the tree, the status is
        // "Success" and nothing throws; otherwise nothing. The status is fetched with a null
        // default because one change removes it, and null does not equal "Success".
        const auto fromTree = [&tree](const char* type, auto read) -> std::optional<QStringList> {
            const Api::ReplyContract& contract =
                Api::contractFor(*Api::findRequest(QStringLiteral("/exam-analysis-new")),
                                 {{QStringLiteral("type"), QString::fromLatin1(type)}});
            if (contract.refusal(tree) || tree.value("status", json()) != "Success")
                return std::nullopt;
            try {
                return read();
            } catch (const std::exception&) {
                return std::nullopt;
            }
        };
        // Turns each row back into JSON text, so all the fields that toJson() writes are compared
        // at once and a mismatch prints readable lines.
        const auto written = [](const auto& rows) {
            QStringList lines;
            for (const auto& row : rows)
                lines << QString::fromStdString(row.toJson().dump());
            return lines;
        };
        // value() throws when there is no list, which fromTree turns into nothing, so the overall
        // rows are required. Sections use value_or() instead, so leaving them out only gives an
        // empty list.
        const std::optional<QStringList> scorecard = fromTree("stats", [&] {
            return written(RecordJson::list<ExamAnalysisModel::ExamWiseStats>(tree, "exam_wise_stats").value()) +
                   written(RecordJson::list<ExamAnalysisModel::Sections>(tree, "section_wise_stats")
                               .value_or(QList<ExamAnalysisModel::Sections>()));
        });
        const std::optional<QStringList> leaderboard = fromTree("leaderboard", [&] {
            return written(RecordJson::list<ExamAnalysisModel::TopLeadersModel>(tree, "top_10_leaders").value());
        });
        // Checks the tree's verdict against the table first. If this fails, the fault lies in the
        // expectations or the model reading and not in the provider's handling of the reply.
        QCOMPARE(scorecard.has_value(), scorecardShown);
        QCOMPARE(leaderboard.has_value(), leadersShown);
        m_service->reply("/exam-analysis-new", 200, body);
        // Both loads are started before either is waited for, so they overlap on the same path and
        // must not overwrite each other's result or failure flag.
        QFuture<void> stats = analysis().loadData(1501, QStringLiteral("stats"));
        QFuture<void> ranks = analysis().loadData(1501, QStringLiteral("leaderboard"));
        QVERIFY(waitFor(stats));
        QVERIFY(waitFor(ranks));
        QCOMPARE(analysis().statsFailed(), !scorecardShown);
        QCOMPARE(analysis().leaderboardFailed(), !leadersShown);
        if (scorecard)
            QCOMPARE(written(analysis().examWiseStats()) + written(analysis().sectionWiseStats()), *scorecard);
        else
            QVERIFY(analysis().examWiseStats().isEmpty() && analysis().sectionWiseStats().isEmpty());
        if (leaderboard)
            QCOMPARE(written(analysis().topLeaders()), *leaderboard);
        else
            QVERIFY(analysis().topLeaders().isEmpty());
    }

    // The mark flips at once; a save the service did not take flips it back and says so.
    void bookmarkFlipsBackWhenTheSaveFails_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body"); // empty: the connection drops
        QTest::addColumn<bool>("kept");
        QTest::newRow("saved") << 200 << QByteArray(R"({"success":true})") << true;
        // Only the JSON value true counts as saved; the text "true" is taken as a refusal.
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true"})") << false;
        // The body says success but the HTTP status is 500, and the status is enough to fail the
        // save.
        QTest::newRow("refused") << 500 << QByteArray(R"({"success":true})") << false;
        QTest::newRow("dropped") << 0 << QByteArray() << false;
    }
    void bookmarkFlipsBackWhenTheSaveFails()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, kept);
        QVERIFY(waitFor(analysis().loadExamSectionAnalysis(0, 1501, QStringLiteral("question_wise_stats"))));
        // The saved mark is optional. Only 1 counts as marked, so both 0 and an unset mark turn
        // into 1, and 1 turns into 0.
        const auto before = analysis().questionStats().questionWiseStats->at(1).saved;
        const int expected = before == 1 ? 0 : 1;
        if (body.isEmpty())
            m_service->drop("/save_question");
        else
            m_service->reply("/save_question", status, body.toStdString());
        const QFuture<bool> saved = analysis().toggleBookmark(1);
        // Checked before anything waits on the reply, so the new mark must be set by the call
        // itself.
        QCOMPARE(analysis().questionStats().questionWiseStats->at(1).saved, expected);
        QVERIFY(waitFor(saved));
        QCOMPARE(saved.result(), kept);
        // A failed save puts back the exact earlier value, so a mark that was unset becomes unset
        // again and not 0.
        QCOMPARE(analysis().questionStats().questionWiseStats->at(1).saved,
                 kept ? std::optional<int>(expected) : before);
        // A failure gives exactly one message, and a successful save gives none. The text is
        // compared letter for letter, trailing space included.
        QCOMPARE(m_messenger.messages,
                 kept ? QStringList() : QStringList{QStringLiteral("Something Went to Be Wrong ")});
        // The request carries the new mark and not the old one, also in the rows where the mark is
        // put back afterwards.
        QCOMPARE(fieldValue(m_service->lastRequestTo("/save_question"), "is_saved"), QString::number(expected));
    }

    // Toggling the answer that is already revealed hides it. A different one is then left revealed
    // on purpose, so the page load has something to clear.
    void answerIsRevealedAndHiddenAndClearedByAPageLoad()
    {
        QVERIFY(waitFor(analysis().loadExamSectionAnalysis(0, 1501, QStringLiteral("question_wise_stats"))));
        analysis().toggleAnswer(QStringLiteral("3"));
        QCOMPARE(analysis().revealedAnswer(), std::optional<QString>(QStringLiteral("3")));
        analysis().toggleAnswer(QStringLiteral("3"));
        QVERIFY(!analysis().revealedAnswer());
        analysis().toggleAnswer(QStringLiteral("2"));
        QVERIFY(waitFor(analysis().loadExamSectionAnalysisQuestionsList(std::nullopt, 1501, 2)));
        QVERIFY(!analysis().revealedAnswer());
    }
};

// Supplies a main() with a core application only, which gives the tests an event loop without
// needing a display. The .moc include must come after the class, because a Q_OBJECT class defined
// in a .cpp file gets its meta-object code that way.
QTEST_GUILESS_MAIN(AnalysisProviderTest)
#include "tst_analysis_provider.moc"
