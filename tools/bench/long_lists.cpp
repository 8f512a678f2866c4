// By hand: the long lists against the stand-in service. Builds the desktop
// test catalogue with 200, 500, 1,000, 2,000 and 20,000 tests, visits the
// catalogue of 20,000 five times from Home and back (what memory stays behind
// once each page is gone), the My Prep question list with one page of 10,000
// rows, the desktop notes page with 20 titles of 1 MB each, the desktop
// overall analysis over 200 mocks (with its draw-in) and the question paper of
// a 500-question test; then, with 3,000 and 20,000 rows each and on both
// forms, Home's upcoming and demo lectures, Learn's upcoming lectures, its
// syllabus sections, a section's topics, a topic's details (as many rows in
// each of its four lists), the past lectures, the single-test analysis'
// scorecard and leaderboard, its sectional view with the difficulty
// chart, the overall analysis with as many mocks and sections, and My Prep's
// insight groups, section filter and counselling sessions loaded together,
// its Bookmarked / Wrong / Skipped question lists, the overall analysis' A/B/C
// view, the solutions review, the exam chooser, the section chips of a series
// and My Courses, Learn's progress report (desktop only, its figures among as
// many more), and the exam screen of a full mock of 3,000 sections on both
// forms, its section strip walked to its end by the keyboard. Cases at sizes
// the service's data never reaches are printed for reference, not judged. It prints
// for each the time from the load to the list painted, the longest stretch the
// UI thread was busy, and the growth of resident memory, beside the targets.
// An argument picks the cases whose name starts with it.
#include <QApplication>
#ifdef VANTREL_BENCH_CHARTS_LIBRARY
#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#endif
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <functional>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "Constant.h"
#include "DesktopScreen/DeskTopView/AllTestScreen.h"
#include "DesktopScreen/DeskTopView/Dashboard.h"
#include "DesktopScreen/DeskTopView/DesktopAnalyzeScreen.h"
#include "DesktopScreen/DeskTopView/DesktopLectureScreen.h"
#include "DesktopScreen/DeskTopView/DesktopPastLectureScreen.h"
#include "DesktopScreen/DeskTopView/DesktopSyllabusList.h"
#include "DesktopScreen/DeskTopView/ExamQuestionAnswerDesktop.h"
#include "DesktopScreen/DeskTopView/MyPrepDesktopPage.h"
#include "DesktopScreen/DeskTopView/ProgracePage.h"
#include "DesktopScreen/DeskTopView/StudyMateralsDesktopPage.h"
#include "FakeService.h"
#include "HeapRelease.h"
#include "Kit/AppStyle.h"
#include "PageNavigator.h"
#include "PreferencesStore.h"
#include "Provider/AllAnalysisProvider.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/CoursesDetailsProveder.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "Provider/OrderListProvider.h"
#include "Provider/ResourcesController.h"
#include "Provider/SingleTestAnalysisProveder.h"
#include "Provider/SpeedMathTestProvider.h"
#include "Provider/StartTestProvider.h"
#include "Provider/StudyMateralsProveder.h"
#include "Provider/TestSeriesProveder.h"
#include "Provider/VocabularyTestProvider.h"
#include "QuietShell.h"
#include "Screens/AnalyzeScreen.h"
#include "Screens/ExamQuestionsAnswerMobile.h"
#include "Screens/Home.h"
#include "Screens/LectureHomePage.h"
#include "Screens/LectureSyllabusTopicList.h"
#include "Screens/MobilePastLectureScreen.h"
#include "Screens/MyPrepMobile.h"
#include "Screens/OrderList.h"
#include "Screens/QuestionPaperDialog.h"
#include "Screens/SectionTabs.h"
#include "Screens/SingleTestAnalyze.h"
#include "Screens/StartExamScreen.h"
#include "Screens/StudyMateralsPage.h"
#include "Screens/TestQuestions.h"
#include "State/Navigator.h"
#include "State/StateRegistry.h"
#include "TickSource.h"
#include "Widgets/LectureStrip.h"
#include "Widgets/MyPrepQuestionListView.h"
#include "Widgets/MyPrepQuestionTable.h"
#include "Widgets/PastLectureGroups.h"
#include "Widgets/ReviewNumberGrid.h"
#include "Widgets/SectionChipStrip.h"
#include "Widgets/SectionGrid.h"
#include "Widgets/SelectExamDialog.h"
#include "Widgets/TestListView.h"
#include "Widgets/TopicCardList.h"
#include "Widgets/UpcomingLectures.h"
#include "Wiring/AppStates.h"

using json = nlohmann::ordered_json;

namespace {

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields.at(1).toLongLong()) * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}

std::string catalogueReply(int count)
{
    json mocks = json::array();
    for (int i = 1; i <= count; ++i) {
        json test = {{"id", i},
                     {"mock_title", "CAT Full Mock " + std::to_string(i)},
                     {"total_questions", 66},
                     {"mock_duration", "120"},
                     {"is_accessible", i % 3 == 0 ? 0 : 1},
                     {"test_date", "2026-10-15"}};
        if (i % 4 == 0) {
            test["is_end"] = 1;
            test["marks"] = 112;
            test["percentile"] = 97.4;
        }
        mocks.push_back(test);
    }
    return json{{"mocks", mocks}, {"subsections", json::array()}, {"course_access", 0}}.dump();
}

std::string myPrepReply(int count)
{
    json questions = json::array();
    for (int i = 1; i <= count; ++i)
        questions.push_back({{"question_id", 9000 + i},
                             {"question__question", "<p>Question " + std::to_string(i) +
                                                        ": a train covers <b>120 km</b> in 3 hours; how far "
                                                        "does it go in 5 hours at the same speed?</p>"}});
    return json{{"total_questions", count}, {"questions", questions}}.dump();
}

// Notes whose titles are each one long run of words, 1 MB apiece.
std::string notesReply(int count, std::size_t titleBytes)
{
    json data = json::array();
    std::string title;
    while (title.size() < titleBytes)
        title += "Arithmetic notes, percentages and ratios ";
    for (int i = 1; i <= count; ++i)
        data.push_back({{"id", i},
                        {"is_deleted", false},
                        {"name", std::to_string(i) + " " + title},
                        {"batch_id", 3},
                        {"materials", "materials/quant-arithmetic.pdf"},
                        {"created_at", "2026-11-02T10:00:00.000000Z"},
                        {"updated_at", "2026-11-02T10:00:00.000000Z"}});
    return json{{"success", true}, {"data", data}}.dump();
}

// A test of count questions, each a short paragraph of HTML.
std::string paperReply(int count)
{
    json questions = json::array();
    json answers = json::array();
    for (int i = 1; i <= count; ++i) {
        questions.push_back({{"id", i},
                             {"question_type", "mcq"},
                             {"question", "<p>Question " + std::to_string(i) +
                                              ". A train covers <b>120 km</b> in <i>3 hours</i>; at the same "
                                              "speed, how far does it travel in 5 hours?</p>"},
                             {"paragraph", nullptr},
                             {"options", R"(["<p>200 km</p>","<p>240 km</p>","<p>300 km</p>","<p>360 km</p>"])"},
                             {"marks", 3},
                             {"negative_marks", 1}});
        answers.push_back({{"id", 5000 + i},
                           {"time_taken", 0},
                           {"question_id", i},
                           {"answer_id", nullptr},
                           {"attempted", 0},
                           {"bookmarked", 0}});
    }
    return json{
        {"success", true},
        {"test",
         json::array({{{"id", 1}, {"mock_title", "Bench"}, {"calculator", 1}, {"section_wise_timer", 0}}})},
        {"result", json::array({{{"id", 1}, {"time_left", 10800}}})},
        {"questions", questions},
        {"answers", answers}}
        .dump();
}

// The overall analysis over count full mocks, in sectionCount sections.
std::string analysisReply(int count, int sectionCount = 3)
{
    json rows = json::array();
    for (int i = 1; i <= count; ++i)
        rows.push_back({{"mock_test__id", 1500 + i},
                        {"mock_test__mock_title", "CAT 2025 Full Mock " + std::to_string(i)},
                        {"marks", 40 + (i * 37) % 150},
                        {"marks_per_minute", 0.3 + double((i * 13) % 20) / 10.0},
                        {"right_accuracy", 50.0 + (i * 7) % 50}});
    json sections = json::array();
    for (int i = 1; i <= sectionCount; ++i)
        sections.push_back({{"id", 10 + i}, {"section_name", "Section " + std::to_string(i)}});
    return json{{"status", "Success"}, {"exam_wise_stats", rows}, {"sections", sections}}.dump();
}

// Live lectures ("/upcoming_lectures": today's on Home, the upcoming ones on Learn).
std::string lecturesReply(int count)
{
    json data = json::array();
    for (int i = 1; i <= count; ++i)
        data.push_back({{"id", 1000 + i},
                        {"title", "Percentages and ratios, part " + std::to_string(i)},
                        {"url", "https://meet.vantrel.example/j/" + std::to_string(i)},
                        {"lecture_type", "course"},
                        {"lacture_date", "2026-03-05"},
                        {"start_time", "16:30:00"}});
    return json{{"success", true}, {"data", data}, {"access", 1}, {"course_access", true}}.dump();
}

// Recorded past lectures ("/past_lectures"), three to a day.
std::string pastLecturesReply(int count)
{
    json data = json::array();
    const QDate first(2020, 1, 1);
    for (int i = 0; i < count; ++i)
        data.push_back({{"id", 7000 + i},
                        {"title", "Recorded lecture " + std::to_string(i + 1) + ": percentages"},
                        {"videos", "https://media.vantrel.example/past.mp4"},
                        {"lacture_date", first.addDays(i / 3).toString(Qt::ISODate).toStdString()},
                        {"start_time", "16:30:00"}});
    return json{{"success", true}, {"data", data}, {"access", 1}, {"course_access", true}, {"message", ""}}.dump();
}

std::string demosReply(int count)
{
    json data = json::array();
    for (int i = 1; i <= count; ++i)
        data.push_back({{"id", 5000 + i},
                        {"title", "Free sample lecture " + std::to_string(i)},
                        {"topic", "Arithmetic"},
                        {"videos", "https://media.vantrel.example/demo.mp4"},
                        {"lacture_date", "2026-03-05"},
                        {"start_time", "18:00:00"}});
    return json{{"success", true}, {"data", data}, {"access", 1}, {"course_access", false}}.dump();
}

// One topic's details ("/topic_data") with count rows in each of its four
// lists: foundation videos, recorded lectures, basic and advanced tests.
std::string topicDetailsReply(int count)
{
    json foundation = json::array();
    json recorded = json::array();
    json basic = json::array();
    json advanced = json::array();
    for (int i = 1; i <= count; ++i) {
        foundation.push_back({{"id", 40000 + i},
                              {"topic_id", 10001},
                              {"video_title", "Foundations " + std::to_string(i) + ": key ideas"},
                              {"video_file", "demo.mp4"},
                              {"created_at", "2026-08-01T09:00:00Z"},
                              {"video_duration", 12 + i % 30},
                              {"updated_at", "2026-08-01T09:00:00Z"}});
        recorded.push_back(
            {{"id", 60000 + i},
             {"topic", {{"id", 10001}, {"topic_name", "Time, speed and distance"}}},
             {"faculty", {{"id", 7}, {"faculty_name", "Ravi Menon"}, {"email", "ravi@vantrel.example"}}},
             {"is_deleted", false},
             {"title", "Recorded class " + std::to_string(i) + ": practice set"},
             {"lecture_type", "course"},
             {"subject", "Quantitative Ability"},
             {"videos", "https://media.vantrel.example/recorded.mp4"},
             {"lacture_date", "2026-03-05"},
             {"start_time", "18:00:00"},
             {"end_time", "19:30:00"},
             {"video_duration", 45 + i % 30},
             {"accesses", json::array({{{"student_id", 1}, {"seconds", 600}}})}});
        json test = {{"id", 80000 + i},
                     {"mock_title", "Concept test " + std::to_string(i) + ": ratios"},
                     {"total_questions", 20},
                     {"total_marks", 60},
                     {"test_date", "2026-10-15"}};
        if (i % 3 == 0)
            test["is_end"] = 1;
        test["percentile"] = i % 3 == 0 ? json(91.5) : json(nullptr);
        basic.push_back(test);
        test["id"] = 90000 + i;
        advanced.push_back(test);
    }
    return json{{"success", true},
                {"message", ""},
                {"bmocks", basic},
                {"amocks", advanced},
                {"foundation_videos", foundation},
                {"data", recorded},
                {"access", 1},
                {"course_access", true}}
        .dump();
}

std::string sectionsReply(int count)
{
    json sections = json::array();
    for (int i = 1; i <= count; ++i)
        sections.push_back({{"id", 100 + i}, {"section_name", "Syllabus section " + std::to_string(i)}});
    return sections.dump();
}

std::string topicsReply(int count)
{
    json topics = json::array();
    for (int i = 1; i <= count; ++i)
        topics.push_back({{"id", 10000 + i},
                          {"section_id", 13},
                          {"topic_name", "Topic " + std::to_string(i) + ": time, speed and distance"}});
    return topics.dump();
}

// The scorecard of a test of count sections, and count leaders (three
// section scores each): one body that both the "stats" and the
// "leaderboard" loads read.
std::string scorecardReply(int count)
{
    json sections = json::array();
    for (int i = 1; i <= count; ++i)
        sections.push_back({{"section__section_name", "Section " + std::to_string(i)},
                            {"section_id", 100 + i},
                            {"marks", 20 + i % 40},
                            {"time_taken", 1800 + i % 600},
                            {"marks_per_minute", 0.8},
                            {"percentile", 91.5}});
    json leaders = json::array();
    for (int rank = 1; rank <= count; ++rank) {
        json scores = json::array();
        for (int k = 0; k < 3; ++k)
            scores.push_back({{"question__section_id", 101 + k}, {"marks", 30 - k}});
        leaders.push_back({{"rank", rank}, {"overall_score", 90 - rank % 50}, {"section_scores", scores}});
    }
    json exam = {{"mock_test__id", 1},   {"mock_test__mock_title", "Bench"},
                 {"total_question", 66}, {"right", 42},
                 {"wrong", 8},           {"marks", 120},
                 {"time_taken", 7200},   {"marks_per_minute", 1.0},
                 {"percentile", 97.2}};
    return json{{"status", "Success"},
                {"exam_wise_stats", json::array({exam})},
                {"section_wise_stats", sections},
                {"top_10_leaders", leaders}}
        .dump();
}

std::string difficultyReply(int count)
{
    static const char* const levels[] = {"Easy", "Medium", "Hard"};
    json rows = json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"question__difficulty_level", levels[i % 3]},
                        {"total_question", 20},
                        {"right", 9},
                        {"wrong", 4},
                        {"total_time_taken", 1500},
                        {"total_time_right", 700},
                        {"total_time_wrong", 400}});
    return json{{"status", "Success"}, {"difficulty_wise_stats", rows}}.dump();
}

// My Prep's four insight groups of count topics each.
std::string insightsReply(int count)
{
    json topics = json::array();
    for (int i = 1; i <= count; ++i)
        topics.push_back(
            {{"question__topic__topic_name", "Topic " + std::to_string(i) + ": ratios and averages"}});
    return json{{"status", "Success"},
                {"fast_and_right", topics},
                {"fast_but_wrong", topics},
                {"slow_but_right", topics},
                {"slow_and_wrong", topics}}
        .dump();
}

std::string counsellingReply(int count)
{
    json sessions = json::array();
    for (int i = 1; i <= count; ++i)
        sessions.push_back({{"counselling_id", 700 + i},
                            {"meeting_id", "812 5566 " + std::to_string(1000 + i)},
                            {"join_url", "https://meet.vantrel.example/c/" + std::to_string(i)},
                            {"counseling_date", "2026-03-05"},
                            {"counseling_time", "17:00"},
                            {"group", {{"id", 3}, {"title", "Percentile 95+ group " + std::to_string(i)}}}});
    return json{{"sessions", sessions}}.dump();
}

// The A/B/C analysis with count topics in each of its seven lists.
std::string abcReply(int count)
{
    json topics = json::array();
    for (int i = 1; i <= count; ++i)
        topics.push_back({{"question__sub_section_id", 40 + i % 7},
                          {"question__topic__topic_name", "Topic " + std::to_string(i) + ": ratios and averages"},
                          {"question__sub_section__sub_section_name", "Arithmetic"},
                          {"marks", 12},
                          {"time_taken", 340},
                          {"total_attempted", 9},
                          {"total_correct", 6},
                          {"accuracy", 66.7},
                          {"marks_per_minute", 2.1}});
    return json{{"status", "Success"},      {"a_topics", topics},       {"b_topics", topics},
                {"c_topics", topics},       {"fast_and_right", topics}, {"slow_but_right", topics},
                {"fast_but_wrong", topics}, {"slow_and_wrong", topics}, {"section_id", 0}}
        .dump();
}

// The progress report: the six figures the page shows among count more.
std::string progressReply(int count)
{
    json progress = {{"Foundation Videos", 70.8}, {"Lectures", 50},        {"Full Mock Tests", 80},
                     {"Advance Mock Tests", 50},  {"Sectional Tests", 25}, {"Area Tests", 33.3}};
    for (int i = 1; i <= count; ++i)
        progress["Topic " + std::to_string(i) + ": time, speed and distance"] = (i * 7) % 100;
    return json{{"success", true}, {"progress", progress}}.dump();
}

// The solutions review of a test of count questions.
std::string reviewReply(int count)
{
    json questions = json::array();
    for (int i = 1; i <= count; ++i) {
        const int kind = i % 3; // right, wrong, skipped
        questions.push_back(
            {{"question__id", 90000 + i},
             {"display_order", i},
             {"question__section__section_name", "Quantitative Ability"},
             {"question__topic__topic_name", "Time, speed and distance"},
             {"question__question", "<p>Question " + std::to_string(i) +
                                        ". A train covers <b>120 km</b> in <i>3 hours</i>; at the same speed, how "
                                        "far does it travel in 5 hours?</p>"},
             {"question__paragraph", nullptr},
             {"question__explanation", "<p>Speed is 40 km an hour, so 200 km.</p>"},
             {"question__explanation_video", ""},
             {"question__correct_answer", "1"},
             {"question__options", R"(["<p>200 km</p>","<p>240 km</p>","<p>300 km</p>","<p>360 km</p>"])"},
             {"question__question_type", "mcq"},
             {"question__marks", 3},
             {"question__negative_marks", 1},
             {"answer", kind == 0   ? "1"
                        : kind == 1 ? "2"
                                    : "null"},
             {"right", kind == 0 ? 1 : 0},
             {"attempted", kind == 2 ? 0 : 1},
             {"saved", 0},
             {"student_time_taken", 75.6},
             {"toppers_time_taken_avg", 61.2},
             {"overall_time_taken_avg", 88},
             {"toppers_attempt_percentage", 45},
             {"overall_attempt_percentage", 62.5},
             {"toppers_accuracy_percentage", 75.6},
             {"overall_accuracy_percentage", 58}});
    }
    json result = {{"id", 1},
                   {"is_deleted", false},
                   {"right_answered", (count + 2) / 3},
                   {"not_attempted", count / 3},
                   {"wrong_answered", (count + 1) / 3},
                   {"percentage", 40}};
    return json{{"status", "Success"}, {"question_answers", questions}, {"result", json::array({result})}}.dump();
}

// A full mock of count sections of perSection questions each, with their
// answer rows, as a start reply holds it.
std::string sectionedReply(int count, int perSection)
{
    json sections = json::array();
    int id = 0;
    for (int s = 1; s <= count; ++s) {
        json questions = json::array();
        json answers = json::array();
        for (int i = 0; i < perSection; ++i) {
            ++id;
            questions.push_back(
                {{"id", id},
                 {"question_type", i % 5 == 4 ? "oneliner" : "mcq"},
                 {"difficulty_level", "moderate"},
                 {"question", "<p>Question " + std::to_string(id) +
                                  ". A train covers <b>120 km</b> in <i>3 hours</i>; at the same speed, how far "
                                  "does it travel in 5 hours? Give the nearest whole number.</p>"},
                 {"paragraph", i < 4 ? json("<p>" + std::string(400, 'x') + "</p>") : json(nullptr)},
                 {"options", R"(["<p>200 km</p>","<p>240 km</p>","<p>300 km</p>","<p>360 km</p>"])"},
                 {"marks", 3},
                 {"negative_marks", 1}});
            answers.push_back({{"id", 500000 + id},
                               {"time_taken", 0},
                               {"question_id", id},
                               {"answer_id", id % 3 == 0 ? json(2) : json(nullptr)},
                               {"attempted", id % 2},
                               {"bookmarked", 0}});
        }
        sections.push_back(
            {{"section_id", 100 + s},
             {"section_name", s % 3 == 1   ? "Verbal Ability and Reading Comprehension " + std::to_string(s)
                              : s % 3 == 2 ? "Data Interpretation " + std::to_string(s)
                                           : "Quantitative Ability " + std::to_string(s)},
             {"duration", "40"},
             {"time_left", 2400},
             {"questions", questions},
             {"answers", answers}});
    }
    return json{{"success", true},
                {"test", json::array({{{"id", 1803},
                                       {"mock_title", "CAT Advance Mock 3"},
                                       {"mock_duration", "120"},
                                       {"negative_marks", "1"},
                                       {"calculator", 1},
                                       {"section_wise_timer", 0},
                                       {"section_switching", 1}}})},
                {"result", json::array({{{"id", 70001}, {"time_left", 7200}}})},
                {"sections", sections}}
        .dump();
}

// Opens the pages that a load asks for, as the shell does.
class OpeningNavigator final : public Navigator
{
public:
    explicit OpeningNavigator(std::function<void(const QString& route)> open) : m_open(std::move(open)) {}
    void push(const QString& route, const QVariantMap&) override { m_open(route); }
    void pop() override {}
    void showDialog(const QString&, const QVariantMap&) override {}
    void closeTopDialog() override {}

private:
    std::function<void(const QString& route)> m_open;
};

// The time the stand-in service takes to answer path and its bytes take to
// come over the loopback, read by the plainest reader (into one small block,
// kept nowhere): the share of "shown" that is not the app's own work. The
// best of three tries; -1 when the reply did not come whole.
double serviceAndWireMs(const QString& apiBase, const std::string& path)
{
    const QUrl base(apiBase);
    const std::string request = "POST " + base.path().toStdString() + path +
                                " HTTP/1.1\r\nhost: " + base.host().toStdString() +
                                "\r\ncontent-length: 0\r\n\r\n";
    std::vector<char> block(1 << 20);
    double best = -1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        QElapsedTimer clock;
        clock.start();
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(base.port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool whole = false;
        if (socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::send(socket, request.data(), request.size(), 0) == ssize_t(request.size())) {
            std::string head;
            long long remaining = -1;
            while (true) {
                const ssize_t got = ::recv(socket, block.data(), block.size(), 0);
                if (got <= 0)
                    break;
                if (remaining < 0) {
                    head.append(block.data(), std::size_t(got));
                    const std::size_t end = head.find("\r\n\r\n");
                    if (end == std::string::npos)
                        continue;
                    std::string lower = head.substr(0, end);
                    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
                    const std::size_t length = lower.find("content-length:");
                    if (length == std::string::npos)
                        break;
                    remaining = std::atoll(lower.c_str() + length + 15) - (long long)(head.size() - end - 4);
                } else {
                    remaining -= got;
                }
                if (remaining <= 0) {
                    whole = remaining == 0;
                    break;
                }
            }
        }
        if (socket >= 0)
            ::close(socket);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (whole && (best < 0 || ms < best))
            best = ms;
    }
    return best;
}

// The longest such share among the replies scripted since the last case
// was run: a case that loads several at once waits for the slowest.
double g_serviceMs = -1;

struct Measure
{
    double shownMs = 0;
    // The UI thread's own work on the way (every pass of the event loop
    // added up, its idle waits for a reply read on a worker left out).
    double busyMs = 0;
    double longestStallMs = 0;
    double growthMb = 0;
    // serviceAndWireMs of the case's largest reply, -1 below a megabyte.
    double serviceMs = -1;
};

// One pass of the event loop; when it found nothing to do, the thread
// sleeps a moment outside the pass, so that waiting for a reply read on a
// worker does not spin a core the worker needs. (processEvents() with a
// time limit never waits for events: it returns at once when there are none.)
bool pass(QEventLoop& loop)
{
    return loop.processEvents(QEventLoop::AllEvents);
}

void idle(bool worked)
{
    if (!worked)
        QThread::usleep(500);
}

// Runs the event loop until done() holds, timing each pass: the longest pass
// is the longest time the UI could not answer.
template <class Done> Measure run(QWidget& window, const std::function<void()>& start, Done done)
{
    // A trim the setup asked for runs before the clock starts, also one
    // whose wait ran out while the setup held the thread (a timer overdue
    // would start it on a worker in the first pass below, beside the load).
    HeapRelease::settle();
    QCoreApplication::processEvents();
    HeapRelease::settle();
    QThreadPool::globalInstance()->waitForDone();
    const double before = residentMb();
    Measure measure;
    measure.serviceMs = std::exchange(g_serviceMs, -1);
    QElapsedTimer total;
    total.start();
    QElapsedTimer pass;
    pass.start();
    start();
    measure.longestStallMs = double(pass.nsecsElapsed()) / 1e6;
    measure.busyMs = measure.longestStallMs;
    QEventLoop loop;
    while (!done()) {
        pass.restart();
        const bool worked = ::pass(loop);
        const double ms = double(pass.nsecsElapsed()) / 1e6;
        measure.longestStallMs = std::max(measure.longestStallMs, ms);
        if (worked)
            measure.busyMs += ms;
        idle(worked);
    }
    pass.restart();
    QCoreApplication::processEvents(); // layouts posted by the commit
    window.repaint();
    const double last = double(pass.nsecsElapsed()) / 1e6;
    measure.longestStallMs = std::max(measure.longestStallMs, last);
    measure.busyMs += last;
    measure.shownMs = double(total.nsecsElapsed()) / 1e6;
    // The allocator's trim after a reply waits for the window to settle,
    // then runs on a worker: what the page keeps is read once it has run.
    HeapRelease::settle();
    QThreadPool::globalInstance()->waitForDone();
    measure.growthMb = residentMb() - before;
    return measure;
}

// Shows window and waits until it is on the screen and painted: a case's
// clock starts there, so the window's own first showing is not counted as
// the work of the reply.
void onScreen(QWidget& window)
{
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    window.repaint();
}

// Whether a case's figures are held to their targets. Some cases are run at
// sizes the service's data never reaches (one topic with 20,000 videos, a
// test of 20,000 questions, an exam of 20,000 sections): they are printed
// for reference beside the size that is judged.
enum class Judged { Yes, BeyondTheData };

// A case judged at 3,000 rows, its 20,000 printed for reference.
Judged judgedTo3000(int count)
{
    return count > 3000 ? Judged::BeyondTheData : Judged::Yes;
}

void print(const char* what, const Measure& m, double shownTarget, double stallTarget, double growthTarget,
           Judged judged = Judged::Yes)
{
    const bool met = m.shownMs <= shownTarget && m.longestStallMs <= stallTarget && m.growthMb <= growthTarget;
    const bool beyond = judged == Judged::BeyondTheData;
    const char* verdict = beyond ? "beyond the service's data, not judged" : met ? "met" : "NOT MET";
    std::printf("%-34s shown %8.1f ms (target %4.0f; UI thread busy %6.1f ms)  longest stall %7.1f ms (target "
                "%3.0f)  memory %+7.1f MB (target +%2.0f)  %s",
                what, m.shownMs, shownTarget, m.busyMs, m.longestStallMs, stallTarget, m.growthMb, growthTarget,
                verdict);
    // Of "shown", what the service and the loopback took, and the rest: the
    // app's own work from the request to the list painted.
    if (m.serviceMs >= 0) {
        const double own = m.shownMs - m.serviceMs;
        std::printf("  [service and wire %.1f ms; app's own work %.1f ms%s]", m.serviceMs, own,
                    beyond               ? ""
                    : own <= shownTarget ? ": met"
                                         : ": NOT MET");
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    // As the app's host does, before any thread starts.
    HeapRelease::install();
#ifdef VANTREL_BENCH_CHARTS_LIBRARY
    if (qEnvironmentVariableIsEmpty("VANTREL_CHARTS_LIBRARY"))
        qputenv("VANTREL_CHARTS_LIBRARY", VANTREL_BENCH_CHARTS_LIBRARY);
#endif
    QApplication app(argc, argv);
    // An argument picks the cases whose name starts with it ("notes", "question paper", ...).
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto wanted = [&only](const char* name) {
        return only.isEmpty() || QLatin1String(name).startsWith(only);
    };
    registerAppStates(StateRegistry::instance());
    // The app's own style and font, as its start installs them (scroll bars
    // drawn as the app draws them), then what it does behind its splash.
    AppStyle::install();
    AppStyle::prepareFirstUse();
    QuietShell shell;
    FakeService service;
    // Every reply is scripted through here: one of a megabyte or more is
    // fetched alone once, for the share of the service and the loopback.
    const auto script = [&service](const std::string& path, int status, const std::string& body) {
        service.reply(path, status, body);
        if (body.size() >= 1024 * 1024)
            g_serviceMs = std::max(g_serviceMs, serviceAndWireMs(service.apiBase(), path));
    };
    Constant::baseUrl = Constant::baseUrl2 = service.apiBase();
    Constant::studentId = 1;
    Constant::apiToken = QStringLiteral("bench");
    Constant::platformName = QStringLiteral("Windows");
    Constant::examName = QStringLiteral("CAT");
    Constant::examId = 1;

    if (wanted("catalogue")) {
        QWidget window;
        window.resize(1280, 720);
        auto* page = new AllTestScreen(state<AllTestListProveder>(), state<TestSeriesProveder>(),
                                       state<MenueProveder>(), &window);
        page->setGeometry(0, 0, 1280, 720);
        window.show();
        AllTestListProveder& lists = state<AllTestListProveder>();
        for (const int count : {200, 500, 1000, 2000, 20000}) {
            script("/section-tests", 200, catalogueReply(count));
            const Measure m = run(
                window, [&] { lists.loadSectionTestList(5, QStringLiteral("Full Mock"), 0, 1); },
                [&] { return !lists.isLoading() && page->list()->cardCount() == count; });
            const QString what = QStringLiteral("catalogue, %1 tests").arg(count);
            print(what.toUtf8().constData(), m, count <= 1000 ? 100 : count <= 2000 ? 200 : 300, 50, 30);
        }
    }
    if (wanted("memory handed back")) {
        // Five visits to the catalogue of 20,000 tests, each page pushed over
        // Home and popped again as the shell does: what stays behind once
        // each page is gone. A visit to a short list first loads the code
        // and fonts any page of cards needs, as the real Home has. The
        // allocator's own trim runs on a worker; it is waited for before
        // memory is read.
        PageNavigator pages;
        pages.resize(1280, 720);
        pages.push(new QWidget);
        pages.show();
        AllTestListProveder& lists = state<AllTestListProveder>();
        const auto settle = [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            HeapRelease::settle();
            QThreadPool::globalInstance()->waitForDone();
        };
        const auto visit = [&](int count) {
            auto* page = new AllTestScreen(state<AllTestListProveder>(), state<TestSeriesProveder>(),
                                           state<MenueProveder>());
            pages.push(page);
            lists.loadSectionTestList(5, QStringLiteral("Full Mock"), 0, 1);
            QEventLoop loop;
            while (lists.isLoading() || page->list()->cardCount() != count)
                idle(pass(loop));
            pages.repaint();
            const double shown = residentMb();
            pages.pop();
            settle();
            return shown;
        };
        script("/section-tests", 200, catalogueReply(200));
        visit(200);
        script("/section-tests", 200, catalogueReply(20000));
        settle();
        HeapRelease::now(); // what making the replies took is not the page's
        const double home = residentMb();
        double last = home;
        double largestStep = 0;
        for (int round = 1; round <= 5; ++round) {
            const double shown = visit(20000);
            const double left = residentMb();
            std::printf(
                "  visit %d: %6.1f MB with the list shown, %6.1f MB back on Home (%.1f before the first)\n", round,
                shown, left, home);
            if (round > 1)
                largestStep = std::max(largestStep, left - last);
            last = left;
        }
        const bool met = last - home <= 20 && largestStep <= 2;
        std::printf("%-34s left behind %+7.1f MB (target +20)  largest growth between visits %+5.1f MB (target "
                    "+2)  %s\n",
                    "memory handed back, 5 x 20,000", last - home, largestStep, met ? "met" : "NOT MET");
    }
    if (wanted("My Prep, one page")) {
        QWidget window;
        window.resize(1280, 720);
        auto* list =
            new MyPrepQuestionListView(state<MyPrepsProvider>(), MyPrepQuestionListView::Form::Desktop, &window);
        list->setGeometry(0, 0, 1280, 720);
        list->setWindowHeight(720);
        window.show();
        MyPrepsProvider& prep = state<MyPrepsProvider>();
        const int count = 10000;
        script("/myprep_questions", 200, myPrepReply(count));
        const Measure m = run(
            window, [&] { prep.openQuestionList(MyPrepsProvider::Wrong); },
            [&] {
                const auto& questions = prep.prepQuestions().questions;
                return !prep.questionsLoading() && questions && questions->size() == count;
            });
        print("My Prep, one page of 10,000 rows", m, 300, 50, 50);
    }
    if (wanted("notes")) {
        QWidget window;
        window.resize(1280, 720);
        auto* page = new StudyMateralsDesktopPage(state<StudyMateralsProveder>(), state<MenueProveder>(), &window);
        page->setGeometry(0, 0, 1280, 720);
        window.show();
        StudyMateralsProveder& notes = state<StudyMateralsProveder>();
        script("/study-materials", 200, notesReply(20, 1024 * 1024));
        const Measure m = run(
            window, [&] { notes.loadStudyMaterals(); },
            [&] { return !notes.loading() && notes.materials().size() == 20; });
        print("notes, 20 titles of 1 MB", m, 150, 50, 50);
    }
    // 3,000 notes of short titles on both forms: the mobile list is held to
    // the desktop one's targets.
    for (const bool desktop : {true, false}) {
        const char* name = desktop ? "notes desktop, 3,000" : "notes mobile, 3,000";
        if (!wanted(name))
            continue;
        QWidget window;
        window.resize(desktop ? QSize(1280, 720) : QSize(400, 820));
        QWidget* page = desktop ? static_cast<QWidget*>(new StudyMateralsDesktopPage(
                                      state<StudyMateralsProveder>(), state<MenueProveder>(), &window))
                                : new StudyMateralsPage(state<StudyMateralsProveder>(),
                                                        state<HomeScreenProvider>(), nullptr, &window);
        page->setGeometry(QRect(QPoint(0, 0), window.size()));
        window.show();
        StudyMateralsProveder& notes = state<StudyMateralsProveder>();
        script("/study-materials", 200, notesReply(3000, 40));
        const Measure m = run(
            window, [&] { notes.loadStudyMaterals(); },
            [&] { return !notes.loading() && notes.materials().size() == 3000; });
        print(name, m, 100, 30, 50);
    }
#ifdef VANTREL_BENCH_CHARTS_LIBRARY
    if (wanted("overall analysis")) {
        // The desktop overall analysis over 200 mocks: from the load to the
        // chart painted with its axis named, and the UI thread's longest stall
        // on the way (the chart's draw-in runs on the app's clock and is
        // stepped to its end).
        TickSource ticks(TickSource::Mode::Manual);
        TickSource::install(&ticks);
        QWidget window;
        window.resize(1280, 720);
        auto* page = new DesktopAnalyzeScreen(state<AllAnalysisProvider>(), state<MenueProveder>(), &window);
        page->setGeometry(0, 0, 1280, 720);
        window.show();
        AllAnalysisProvider& analysis = state<AllAnalysisProvider>();
        script("/analysis_new", 200, analysisReply(200));
        const auto named = [&] {
            auto* view = page->findChild<QChartView*>(QStringLiteral("curveChart"));
            if (!view)
                return false;
            // The tests the chart names under its axis.
            int names = 0;
            for (QGraphicsItem* item : view->scene()->items())
                if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
                    names += text->objectName() == QLatin1String("axisName");
            return names > 3;
        };
        Measure m = run(
            window, [&] { analysis.loadData(0, 0); }, [&] { return !analysis.loading() && named(); });
        // Then the draw-in, its frames stepped as the clock gives them, each
        // painted: the longest counts as a stall too.
        for (int frame = 0; frame < 100; ++frame) {
            QElapsedTimer pass;
            pass.start();
            ticks.advance(std::chrono::milliseconds(16));
            QCoreApplication::processEvents();
            window.repaint();
            m.longestStallMs = std::max(m.longestStallMs, double(pass.nsecsElapsed()) / 1e6);
        }
        print("overall analysis, 200 mocks", m, 300, 50, 30);
        TickSource::install(nullptr);
    }
#endif
    // The lecture and analysis lists on both forms, at 3,000 and 20,000 rows.
    QuietNavigator& navigator = shell.navigator;
    const auto forms = {true, false};
    const auto useForm = [](bool desktop) {
        Constant::platformName = desktop ? QStringLiteral("Windows") : QStringLiteral("Android");
        Constant::screenWidth = desktop ? 1280 : 400;
        return desktop ? QSize(1280, 720) : QSize(400, 820);
    };
    const LectureActions::States lectureStates{.lectures = state<LectureProveder>(),
                                               .home = state<HomeScreenProvider>(),
                                               .courses = state<CoursesDetailsProveder>(),
                                               .menu = state<MenueProveder>(),
                                               .answers = state<ExamQuestionAnswerProveder>(),
                                               .analysis = state<SingleTestAnalysisProveder>()};
    LectureProveder& lectures = state<LectureProveder>();
    const auto line = [](const char* list, bool desktop, int count) {
        return QStringLiteral("%1, %2, %3 rows")
            .arg(QLatin1String(list))
            .arg(QLatin1String(desktop ? "desktop" : "mobile"))
            .arg(count)
            .toUtf8();
    };
    if (wanted("Home")) {
        for (const bool desktop : forms) {
            for (const int count : {3000, 20000}) {
                const QSize size = useForm(desktop);
                // Home's own lists are loaded by the shell, not by the page.
                QWidget window;
                window.resize(size);
                QWidget* page = nullptr;
                LectureStrip* live = nullptr;
                LectureStrip* demo = nullptr;
                if (desktop) {
                    auto* home = new Dashboard({.home = state<HomeScreenProvider>(),
                                                .speedMath = state<SpeedMathTestProvider>(),
                                                .vocabulary = state<VocabularyTestProvider>(),
                                                .lectures = lectures,
                                                .courses = state<CoursesDetailsProveder>(),
                                                .menu = state<MenueProveder>(),
                                                .preferences = PreferencesStore::instance()},
                                               &navigator, &window);
                    live = home->liveStrip();
                    demo = home->demoStrip();
                    page = home;
                } else {
                    auto* home = new Home({.home = state<HomeScreenProvider>(),
                                           .lists = state<AllTestListProveder>(),
                                           .speedMath = state<SpeedMathTestProvider>(),
                                           .vocabulary = state<VocabularyTestProvider>(),
                                           .lectures = lectures,
                                           .courses = state<CoursesDetailsProveder>(),
                                           .menu = state<MenueProveder>(),
                                           .preferences = PreferencesStore::instance()},
                                          &navigator, &window);
                    live = home->liveStrip();
                    demo = home->demoStrip();
                    page = home;
                }
                page->setGeometry(QRect(QPoint(), size));
                window.show();
                script("/upcoming_lectures", 200, lecturesReply(count));
                Measure m = run(
                    window, [&] { lectures.loadTodayLecturesData(1); },
                    [&] { return !lectures.live().todayLoading() && live->cardCount() == count; });
                print(line("Home upcoming lectures", desktop, count).constData(), m, 100, 30, 30);
                script("/demo_lectures", 200, demosReply(count));
                m = run(
                    window, [&] { lectures.loadDemoLecturesData(1); },
                    [&] { return !lectures.demoLoading() && demo->cardCount() == count; });
                print(line("Home demo lectures", desktop, count).constData(), m, 100, 30, 30);
            }
        }
        useForm(true);
    }
    if (wanted("Learn")) {
        for (const bool desktop : forms) {
            for (const int count : {3000, 20000}) {
                const QSize size = useForm(desktop);
                lectures.changeScreen(QStringLiteral("NewLecture"));
                QWidget window;
                window.resize(size);
                QWidget* page = desktop ? static_cast<QWidget*>(new DesktopLectureScreen(
                                              lectureStates, state<StudyMateralsProveder>(),
                                              state<ResourcesController>(), &navigator, &window))
                                        : new LectureHomePage(lectureStates, state<StudyMateralsProveder>(),
                                                              state<ResourcesController>(), &navigator, &window);
                page->setGeometry(QRect(QPoint(), size));
                window.show();
                auto* upcoming = page->findChild<UpcomingLectures*>();
                script("/upcoming_lectures", 200, lecturesReply(count));
                Measure m = run(
                    window, [&] { lectures.loadUpcomingLecturesData(1); },
                    [&] { return !lectures.live().upcomingLoading() && upcoming->strip()->cardCount() == count; });
                print(line("Learn upcoming lectures", desktop, count).constData(), m, 100, 30, 30);
                auto* grid = page->findChild<SectionGrid*>();
                script("/exam_sections", 200, sectionsReply(count));
                m = run(
                    window, [&] { lectures.loadExamSectionsList(1); }, [&] { return grid->tileCount() == count; });
                print(line("Learn sections", desktop, count).constData(), m, 100, 30, 30);
            }
        }
        useForm(true);
    }
    if (wanted("topics")) {
        for (const bool desktop : forms) {
            for (const int count : {3000, 20000}) {
                const QSize size = useForm(desktop);
                QWidget window;
                window.resize(size);
                QWidget* page =
                    desktop ? static_cast<QWidget*>(new DesktopSyllabusList(lectureStates, &navigator, &window))
                            : new LectureSyllabusTopicList(lectureStates, &navigator,
                                                           QStringLiteral("Quantitative Ability"), &window);
                page->setGeometry(QRect(QPoint(), size));
                window.show();
                auto* list = page->findChild<TopicCardList*>();
                script("/section_topics", 200, topicsReply(count));
                const Measure m = run(
                    window, [&] { lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability")); },
                    [&] { return !lectures.topicsLoading() && list->cardCount() == count && list->card(0); });
                print(line("topics", desktop, count).constData(), m, 100, 30, 30);
            }
        }
        useForm(true);
    }
    if (wanted("topic details")) {
        // A topic of the section opened: its details of count rows in each list.
        for (const bool desktop : forms) {
            for (const int count : {3000, 20000}) {
                const QSize size = useForm(desktop);
                QWidget window;
                window.resize(size);
                QWidget* page =
                    desktop ? static_cast<QWidget*>(new DesktopSyllabusList(lectureStates, &navigator, &window))
                            : new LectureSyllabusTopicList(lectureStates, &navigator,
                                                           QStringLiteral("Quantitative Ability"), &window);
                page->setGeometry(QRect(QPoint(), size));
                window.show();
                auto* list = page->findChild<TopicCardList*>();
                script("/section_topics", 200, topicsReply(5));
                lectures.loadSectionsTopicList(13, QStringLiteral("Quantitative Ability"));
                QEventLoop loop;
                while (lectures.topicsLoading() || list->cardCount() != 5 || !list->card(0))
                    idle(pass(loop));
                script("/topic_data", 200, topicDetailsReply(count));
                const auto shown = [&] {
                    QWidget* card = list->card(0);
                    return !lectures.topicDetailsLoading() && card &&
                           card->findChild<QWidget*>(QStringLiteral("expandedPart")) &&
                           card->findChild<QWidget*>(QStringLiteral("videoRow"));
                };
                const Measure m = run(
                    window, [&] { list->tapCard(0); }, shown);
                // No topic holds 20,000 videos, 20,000 lectures and 40,000 tests.
                print(line("topic details", desktop, count).constData(), m, 100, 30, 30, judgedTo3000(count));
                lectures.collapseTopic(desktop ? -1 : 0);
            }
        }
        useForm(true);
    }
    if (wanted("past lectures")) {
        for (const bool desktop : forms) {
            for (const int count : {3000, 20000}) {
                const QSize size = useForm(desktop);
                QWidget window;
                window.resize(size);
                QWidget* page =
                    desktop
                        ? static_cast<QWidget*>(new DesktopPastLectureScreen(lectureStates, &navigator, &window))
                        : new MobilePastLectureScreen(lectureStates, &navigator, &window);
                page->setGeometry(QRect(QPoint(), size));
                window.show();
                auto* groups = page->findChild<PastLectureGroups*>();
                const int days = (count + 2) / 3;
                script("/past_lectures", 200, pastLecturesReply(count));
                const Measure m = run(
                    window, [&] { lectures.loadPastLecturesData(1); },
                    [&] { return !lectures.live().pastLoading() && groups->groupCount() == days; });
                print(line("past lectures", desktop, count).constData(), m, 100, 30, 30);
            }
        }
        useForm(true);
    }
    if (wanted("exam chooser")) {
        // The chooser over the window, opened on a list already loaded.
        AllTestListProveder& lists = state<AllTestListProveder>();
        for (const bool desktop : forms) {
            for (const int count : {3000, 20000}) {
                const QSize size = useForm(desktop);
                std::string exams = "[";
                for (int i = 0; i < count; ++i)
                    exams += (i ? ",{\"id\": " : "{\"id\": ") + std::to_string(i + 1) +
                             ", \"exam_category_name\": \"Exam " + std::to_string(i) + "\"}";
                script("/getExam", 200, exams + "]");
                QFuture<void> loaded = lists.loadGetExamData();
                QEventLoop loop;
                while (!loaded.isFinished())
                    idle(pass(loop));
                QWidget window;
                window.resize(size);
                window.show();
                SelectExamDialog* chooser = nullptr;
                const Measure m = run(
                    window,
                    [&] {
                        chooser = new SelectExamDialog(lists, &window, SelectExamDialog::Mode::Chooser, true);
                        chooser->open();
                    },
                    [&] { return chooser->isVisible() && chooser->row(0); });
                print(line("exam chooser", desktop, count).constData(), m, 100, 30, 30);
                delete chooser;
            }
        }
        useForm(true);
    }
    if (wanted("section chips")) {
        TestSeriesProveder& series = state<TestSeriesProveder>();
        for (const bool desktop : forms) {
            for (const int count : {3000, 20000}) {
                const QSize size = useForm(desktop);
                json mocks = json::array();
                for (int i = 0; i < count; ++i)
                    mocks.push_back({{"id", 100 + i}, {"section_name", "Section " + std::to_string(i)}});
                script("/mock-section", 200, json{{"mocks", mocks}}.dump());
                QWidget window;
                window.resize(size);
                auto* strip = new SectionChipStrip(
                    series, desktop ? SectionChipStrip::Form::Desktop : SectionChipStrip::Form::Mobile, &window);
                strip->setGeometry(0, 0, size.width(), strip->height());
                window.show();
                // The page hands the strip the sections once they are loaded.
                const Measure m = run(
                    window, [&] { series.loadMockSectionsList(2, 1); },
                    [&] {
                        if (series.sectionsLoading() || series.sections().size() != count)
                            return false;
                        strip->setSections(series.sections(), series.selectedSectionId());
                        return !strip->chips().isEmpty();
                    });
                print(line("section chips", desktop, count).constData(), m, 100, 30, 30);
            }
        }
        useForm(true);
    }
    if (wanted("My Courses")) {
        OrderListProvider& orders = state<OrderListProvider>();
        for (const bool desktop : forms) {
            for (const int count : {3000, 20000}) {
                const QSize size = useForm(desktop);
                json rows = json::array();
                for (int i = 0; i < count; ++i)
                    rows.push_back({{"id", 7000 + i},
                                    {"total_price", 8999},
                                    {"course",
                                     {{"id", 41},
                                      {"course_name", "CAT Complete " + std::to_string(i)},
                                      {"subtitle", "<p>Full mocks, sectionals and <b>live lectures</b></p>"},
                                      {"image", "courses/course-41.png"},
                                      {"full_price", "8999"}}}});
                script("/my-orders", 200, rows.dump());
                QWidget window;
                window.resize(size);
                auto* page = new OrderList(orders, &navigator, &window);
                page->setGeometry(QRect(QPoint(), size));
                window.show();
                const Measure m = run(
                    window, [&] { orders.loadAllOrderList(); },
                    [&] {
                        return !orders.isLoading() && (orders.loadFailed() || orders.orders().size() == count);
                    });
                // No student has 20,000 orders.
                print(line("My Courses", desktop, count).constData(), m, 100, 30, 30, judgedTo3000(count));
            }
        }
        useForm(true);
    }
    if (wanted("single-test analysis") || wanted("difficulty chart")) {
        SingleTestAnalysisProveder& analysis = state<SingleTestAnalysisProveder>();
        Constant::testTypeCode = 5;
        Constant::dateAccessible = true;
        for (const bool desktop : forms) {
            for (const int count : {3000, 20000}) {
                const QSize size = useForm(desktop);
                QWidget window;
                window.resize(size);
                auto* page = new SingleTestAnalyze(analysis, state<AllTestListProveder>(), lectures,
                                                   state<MenueProveder>(), &navigator, 0, &window);
                page->setGeometry(QRect(QPoint(), size));
                window.show();
                if (wanted("single-test analysis")) {
                    analysis.setSelectedTab(QStringLiteral("Overall"));
                    script("/exam-analysis-new", 200, scorecardReply(count));
                    const Measure m = run(
                        window,
                        [&] {
                            analysis.loadData(1, QStringLiteral("stats"));
                            analysis.loadData(1, QStringLiteral("leaderboard"));
                        },
                        [&] {
                            return !analysis.statsLoading() && !analysis.leaderboardLoading() &&
                                   analysis.topLeaders().size() == count &&
                                   page->findChild<QWidget*>(QStringLiteral("leaderboardTable"));
                        });
                    // No test has 20,000 sections, and the leaders are its top ten.
                    print(line("single-test analysis", desktop, count).constData(), m, 100, 30, 30,
                          judgedTo3000(count));
                }
                if (wanted("difficulty chart")) {
                    // The sectional view of a test of three sections, its chart from a long reply.
                    script("/exam-analysis-new", 200, scorecardReply(3));
                    QFuture<void> stats = analysis.loadData(1, QStringLiteral("stats"));
                    QEventLoop loop;
                    while (!stats.isFinished())
                        idle(pass(loop));
                    analysis.setSelectedTab(QStringLiteral("ViewAll"));
                    script("/exam_section_analysis_new", 200, difficultyReply(count));
                    QFuture<void> chart;
                    const Measure m = run(
                        window,
                        [&] {
                            chart =
                                analysis.loadExamSectionAnalysis(0, 1, QStringLiteral("difficulty_wise_stats"));
                        },
                        [&] {
                            return chart.isFinished() && page->findChild<QWidget*>(QStringLiteral("chartBox"));
                        });
                    print(line("difficulty chart", desktop, count).constData(), m, 100, 30, 30);
                }
            }
        }
        useForm(true);
    }
#ifdef VANTREL_BENCH_CHARTS_LIBRARY
    if (wanted("overall analysis")) {
        // The overall analysis with its lists made long: as many mocks as
        // sections, from the load to the dashboard painted (its chart's
        // draw-in stepped to its end, each frame counted as a stall too).
        TickSource ticks(TickSource::Mode::Manual);
        TickSource::install(&ticks);
        AllAnalysisProvider& analysis = state<AllAnalysisProvider>();
        for (const bool desktop : forms) {
            for (const int count : {3000, 20000}) {
                const QSize size = useForm(desktop);
                QWidget window;
                window.resize(size);
                QWidget* page = desktop ? static_cast<QWidget*>(
                                              new DesktopAnalyzeScreen(analysis, state<MenueProveder>(), &window))
                                        : new AnalyzeScreen(analysis, state<MenueProveder>(), &navigator, &window);
                page->setGeometry(QRect(QPoint(), size));
                window.show();
                script("/analysis_new", 200, analysisReply(count, count));
                Measure m = run(
                    window, [&] { analysis.loadData(0, 0); },
                    [&] {
                        return !analysis.loading() && analysis.examStats().size() == count &&
                               page->findChild<QWidget*>(QStringLiteral("dashboardChips")) &&
                               page->findChild<QWidget*>(QStringLiteral("chartCard"));
                    });
                for (int frame = 0; frame < 100; ++frame) {
                    QElapsedTimer pass;
                    pass.start();
                    ticks.advance(std::chrono::milliseconds(16));
                    QCoreApplication::processEvents();
                    window.repaint();
                    m.longestStallMs = std::max(m.longestStallMs, double(pass.nsecsElapsed()) / 1e6);
                }
                print(line("overall analysis", desktop, count).constData(), m, 100, 30, 30);
            }
        }
        useForm(true);
        TickSource::install(nullptr);
    }
#endif
    if (wanted("My Prep insights and counselling")) {
        // The page as its menu item or tab opens it: the insight groups, the
        // section filter and the counselling sessions loaded together.
        MyPrepsProvider& prep = state<MyPrepsProvider>();
        for (const bool desktop : forms) {
            for (const int count : {3000, 20000}) {
                const QSize size = useForm(desktop);
                QWidget window;
                window.resize(size);
                QWidget* page =
                    desktop ? static_cast<QWidget*>(
                                  new MyPrepDesktopPage(prep, lectures, state<MenueProveder>(), &window))
                            : new MyPrepMobile(prep, lectures, state<MenueProveder>(), &navigator, &window);
                page->setGeometry(QRect(QPoint(), size));
                onScreen(window);
                script("/my_prep", 200, insightsReply(count));
                script("/exam_sections", 200, sectionsReply(count));
                script("/counsellings", 200, counsellingReply(count));
                const Measure m = run(
                    window,
                    [&] {
                        prep.loadMyPreps();
                        prep.loadExamSectionsList();
                        lectures.loadCounselingSessionData();
                    },
                    [&] {
                        return !prep.myPrepLoading() && !prep.sectionsLoading() &&
                               !lectures.counsellingLoading() && lectures.counsellingSessions().size() == count &&
                               prep.examSections().size() == count &&
                               page->findChildren<QWidget*>(QStringLiteral("insightCard")).size() == 4 &&
                               page->findChild<QWidget*>(QStringLiteral("joinButton"));
                    });
                // No exam's syllabus has 20,000 topics in each insight group
                // (they are four of the A/B/C view's lists).
                print(line("My Prep insights and counselling", desktop, count).constData(), m, 100, 30, 30,
                      judgedTo3000(count));
            }
        }
        useForm(true);
    }
    if (wanted("My Prep question list")) {
        // A Bookmarked / Wrong / Skipped list as its card opens it, the
        // reply one page of count questions, on both forms.
        MyPrepsProvider& prep = state<MyPrepsProvider>();
        for (const bool desktop : forms) {
            for (const int count : {3000, 20000}) {
                const QSize size = useForm(desktop);
                QWidget window;
                window.resize(size);
                auto* list = new MyPrepQuestionListView(
                    prep, desktop ? MyPrepQuestionListView::Form::Desktop : MyPrepQuestionListView::Form::Mobile,
                    &window);
                list->setGeometry(QRect(QPoint(), size));
                list->setWindowHeight(size.height());
                onScreen(window);
                script("/myprep_questions", 200, myPrepReply(count));
                const Measure m = run(
                    window, [&] { prep.openQuestionList(MyPrepsProvider::Wrong); },
                    [&] {
                        const auto& questions = prep.prepQuestions().questions;
                        return !prep.questionsLoading() && questions && questions->size() == count &&
                               list->table()->isVisible();
                    });
                print(line("My Prep question list", desktop, count).constData(), m, 100, 30, 30);
            }
        }
        useForm(true);
    }
#ifdef VANTREL_BENCH_CHARTS_LIBRARY
    if (wanted("ABC analysis")) {
        // The overall analysis' A/B/C view with count topics in each of its
        // seven lists: from the view opened to its cards painted.
        AllAnalysisProvider& analysis = state<AllAnalysisProvider>();
        for (const bool desktop : forms) {
            for (const int count : {3000, 20000}) {
                const QSize size = useForm(desktop);
                QWidget window;
                window.resize(size);
                OverallAnalysisPage* page =
                    desktop ? static_cast<OverallAnalysisPage*>(
                                  new DesktopAnalyzeScreen(analysis, state<MenueProveder>(), &window))
                            : new AnalyzeScreen(analysis, state<MenueProveder>(), &navigator, &window);
                page->setGeometry(QRect(QPoint(), size));
                onScreen(window);
                script("/analysis_new", 200, analysisReply(6, 3));
                QFuture<void> dashboard = analysis.loadData(0, 0);
                QEventLoop loop;
                while (!dashboard.isFinished())
                    idle(pass(loop));
                page->rebuildNow();
                script("/abc_analysis_new", 200, abcReply(count));
                const Measure m = run(
                    window, [&] { page->openAbc(); },
                    [&] {
                        const auto& topics = analysis.abcAnalysis().aTopics;
                        return !analysis.abcLoading() && topics && topics->size() == count &&
                               page->face() == OverallAnalysisPage::Face::Abc &&
                               page->findChildren<QWidget*>(QStringLiteral("topicCard")).size() == 4;
                    });
                // No exam's syllabus has 20,000 topics in each of seven lists.
                print(line("ABC analysis", desktop, count).constData(), m, 100, 30, 30, judgedTo3000(count));
            }
        }
        useForm(true);
    }
#endif
    if (wanted("progress report")) {
        // Learn's progress report (a desktop page): its six figures among
        // count more.
        QWidget window;
        window.resize(1280, 720);
        auto* page = new ProgracePage(lectures, &window);
        page->setGeometry(0, 0, 400, 720);
        onScreen(window);
        for (const int count : {3000, 20000}) {
            script("/progress_report", 200, progressReply(count));
            const Measure m = run(
                window, [&] { lectures.loadProgressReport(1); },
                [&] {
                    return !lectures.progressLoading() && lectures.progress() &&
                           page->findChildren<ScoreContainer*>().size() == 6;
                });
            print(line("progress report", true, count).constData(), m, 100, 30, 30);
        }
    }
    if (wanted("solutions review")) {
        // The solutions review of a test of count questions, on both forms:
        // from the load to the first question, the summary and the number grid painted.
        ExamQuestionAnswerProveder& review = state<ExamQuestionAnswerProveder>();
        Constant::testTypeCode = 5;
        Constant::currentTestTitle = QStringLiteral("CAT Full Mock 1");
        for (const bool desktop : forms) {
            for (const int count : {3000, 20000}) {
                const QSize size = useForm(desktop);
                QWidget window;
                window.resize(size);
                onScreen(window);
                script("/exam_question_answer_new", 200, reviewReply(count));
                QWidget* page = nullptr;
                QFuture<void> load;
                const Measure m = run(
                    window,
                    [&] {
                        // As the route opens it: the load goes out, then the page is made.
                        load = review.loadData(1501, 0);
                        page = desktop ? static_cast<QWidget*>(
                                             new ExamQuestionAnswerDesktop(review, &navigator, {}, &window))
                                       : new ExamQuestionsAnswerMobile(review, &navigator, {}, &window);
                        page->setGeometry(QRect(QPoint(), size));
                        window.show();
                    },
                    [&] {
                        if (!load.isFinished())
                            return false;
                        if (review.loadOutcome() != ExamQuestionAnswerProveder::LoadOutcome::Loaded)
                            return true;
                        // The mobile form's number grid is in its drawer.
                        auto* grid = page->findChild<ReviewNumberGrid*>();
                        return review.questionAnswers().size() == count && (!desktop || grid) &&
                               (!grid || grid->cellCount() == count);
                    });
                if (review.loadOutcome() != ExamQuestionAnswerProveder::LoadOutcome::Loaded)
                    std::printf("solutions review: NOT LOADED\n");
                // No test comes near 20,000 questions.
                print(line("solutions review", desktop, count).constData(), m, 100, 30, 30, judgedTo3000(count));
                delete page;
            }
        }
        useForm(true);
    }
    if (wanted("exam screen")) {
        // A full mock of 3,000 sections of 3 questions each, on both forms;
        // for reference, as no exam comes near them (66,000 and 60,000
        // questions), one of 3,000 sections of 22 questions each (some 38 MB)
        // and one of 20,000 sections of 3. From the start to the
        // exam screen painted, the screen made as the session opens it. Then
        // from the keyboard: End on the section strip rings its last tab,
        // Enter there opens that section; each key to its frame painted.
        TickSource ticks(TickSource::Mode::Manual);
        TickSource::install(&ticks);
        Constant::testTypeCode = 5;
        script("/save-exam-timer-new", 200, R"({"success":true})");
        StartTestProveder& tests = state<StartTestProveder>();
        for (const bool desktop : forms) {
            struct Mock
            {
                int count;
                int perSection;
                Judged judged;
            };
            for (const Mock mock : {Mock{3000, 3, Judged::Yes}, Mock{3000, 22, Judged::BeyondTheData},
                                    Mock{20000, 3, Judged::BeyondTheData}}) {
                const int count = mock.count;
                const QSize size = useForm(desktop);
                QWidget window;
                window.resize(size);
                window.show();
                QWidget* page = nullptr;
                SectionTabs* strip = nullptr;
                OpeningNavigator opening([&](const QString&) {
                    if (desktop) {
                        auto* exam = new StartExamScreen(tests, &window);
                        strip = exam->sectionTabs();
                        page = exam;
                    } else {
                        auto* exam = new QuestionsPage(tests, &opening, &window);
                        strip = exam->sectionTabs();
                        page = exam;
                    }
                    page->setGeometry(QRect(QPoint(), size));
                    page->show();
                });
                // The window is on the screen before the clock starts.
                while (!window.windowHandle() || !window.windowHandle()->isExposed())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
                window.repaint();
                StateRegistry::instance().setNavigator(&opening);
                script("/start-test-new", 200, sectionedReply(count, mock.perSection));
                const Measure m = run(
                    window, [&] { tests.loadStartTestData(1803); },
                    [&] { return page && !tests.isLoading() && strip->isVisible() && strip->tab(0); });
                const char* name = mock.perSection == 3 ? "exam screen sections" : "exam screen sections of 22";
                print(line(name, desktop, count).constData(), m, 100, 30, 150, mock.judged);
                // The keys, each with its frame.
                const auto key = [&](int code) {
                    QElapsedTimer pass;
                    pass.start();
                    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
                    QCoreApplication::sendEvent(strip, &press);
                    QCoreApplication::processEvents();
                    window.repaint();
                    return double(pass.nsecsElapsed()) / 1e6;
                };
                strip->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
                const double end = key(Qt::Key_End);
                const bool ringed = strip->keyed() == count - 1 && strip->isTabDrawn(count - 1);
                const double enter = key(Qt::Key_Return);
                QEventLoop loop;
                QElapsedTimer waited;
                waited.start();
                double longest = enter;
                while (tests.session().currentSection() != count - 1 && waited.elapsed() < 5000) {
                    QElapsedTimer pass;
                    pass.start();
                    idle(::pass(loop));
                    longest = std::max(longest, double(pass.nsecsElapsed()) / 1e6);
                }
                const bool opened = tests.session().currentSection() == count - 1;
                std::printf(
                    "%-34s End %6.1f ms (%s), Enter to the last section %6.1f ms (%s)  target 30: %s\n",
                    line(mock.perSection == 3 ? "  strip by keys" : "  strip of 22 by keys", desktop, count)
                        .constData(),
                    end, ringed ? "last tab ringed" : "LAST TAB NOT RINGED", longest,
                    opened ? "opened" : "NOT OPENED",
                    mock.judged == Judged::BeyondTheData             ? "not judged"
                    : end <= 30 && longest <= 30 && ringed && opened ? "met"
                                                                     : "NOT MET");
                StateRegistry::instance().setNavigator(&shell.navigator);
                delete page;
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
        useForm(true);
        TickSource::install(nullptr);
    }
    if (wanted("question paper")) {
        // The test is loaded first; the time is the dialog's, from opening to painted.
        TickSource ticks(TickSource::Mode::Manual);
        TickSource::install(&ticks);
        Constant::testTypeCode = 2;
        script("/start-test-new", 200, paperReply(500));
        QFuture<void> started = state<StartTestProveder>().loadStartTestData(1);
        QEventLoop loop;
        while (!started.isFinished())
            idle(pass(loop));
        QWidget window;
        window.resize(1280, 720);
        window.show();
        QuestionPaperDialog* paper = nullptr;
        const Measure m = run(
            window,
            [&] {
                paper = new QuestionPaperDialog(state<StartTestProveder>(), &window);
                paper->open();
            },
            [&] { return paper->isVisible(); });
        paper->repaint();
        print("question paper, 500 rows", m, 150, 150, 50);
        delete paper;
        TickSource::install(nullptr);
    }
    return 0;
}
