#include <vector>

#include "RouteChecks.h"
#include "Service.h"

// The analysis of one ended test: scorecard, leaderboard, percentiles,
// difficulty rows, question pages, A/B/C topics and the question bookmark.
namespace devserver {

void registerTestAnalysisRoutes(Service& service);

namespace {

using json = nlohmann::ordered_json;

const char* kSectionNames[] = {"Verbal Ability and Reading Comprehension",
                               "Data Interpretation and Logical Reasoning", "Quantitative Ability"};

// Test ids of the catalogue: exam * 1000 + type * 100 + ...
bool isFullMock(int testId)
{
    const int type = (testId % 1000) / 100;
    return type == 5 || type == 8;
}

// The sections of a test: all three for a full mock, else the one of its id.
std::vector<int> sectionsOf(int testId)
{
    if (isFullMock(testId))
        return {11, 12, 13};
    const int section = (testId % 100) / 10;
    return {section >= 11 && section <= 13 ? section : 11};
}

// Full mocks have 200 questions, 67 + 67 + 66 by section; other tests 40.
int questionCount(int testId, int section)
{
    if (!isFullMock(testId))
        return 40;
    if (section == 0)
        return 200;
    return section == 13 ? 66 : 67;
}

int firstQuestion(int testId, int section)
{
    return isFullMock(testId) && section > 0 ? 1 + (section - 11) * 67 : 1;
}

struct Result
{
    int right;
    int wrong;
    int total;
};

Result resultOf(int testId, int section)
{
    const int total = questionCount(testId, section);
    return {total * 45 / 100, total * 20 / 100, total};
}

json statsRow(int testId, int section)
{
    const Result r = resultOf(testId, section);
    const int marks = r.right * 3 - r.wrong;
    const int seconds = isFullMock(testId) ? (section ? 2400 : 7200) : 2280;
    return {{"total_question", r.total},
            {"attempted", r.right + r.wrong},
            {"right", r.right},
            {"wrong", r.wrong},
            {"marks", marks},
            {"not_attempted", r.total - r.right - r.wrong},
            {"time_taken", seconds},
            {"marks_per_minute", marks * 60.0 / seconds},
            {"percentile", section ? 80.0 + section : 97.4},
            {"rank", 42 + section}};
}

json stats(int testId)
{
    json exam = {{"mock_test__id", testId}, {"mock_test__mock_title", "Test " + std::to_string(testId)}};
    exam.update(statsRow(testId, 0));
    exam["percentage"] = exam["marks"].get<int>() * 100 / (exam["total_question"].get<int>() * 3);
    exam["accuracy"] = 69.2;
    json sections = json::array();
    for (int section : sectionsOf(testId)) {
        json row = {{"section__section_name", kSectionNames[section - 11]},
                    {"mock_test__id", testId},
                    {"section_id", section}};
        row.update(statsRow(testId, isFullMock(testId) ? section : 0));
        row["percentage"] = 41.5;
        row["right_accuracy"] = 68.0;
        row["avg_attempt"] = 30.5;
        sections.push_back(row);
    }
    return {{"status", "Success"}, {"exam_wise_stats", json::array({exam})}, {"section_wise_stats", sections}};
}

json leaderboard(int testId)
{
    json leaders = json::array();
    for (int rank = 1; rank <= 10; ++rank) {
        json scores = json::array();
        int overall = 0;
        for (int section : sectionsOf(testId)) {
            const int marks = 70 - rank * 2 - (section - 11) * 3;
            overall += marks;
            scores.push_back({{"question__section_id", section},
                              {"question__section__section_name", kSectionNames[section - 11]},
                              {"marks", marks},
                              {"attempted", marks / 2},
                              {"right", marks / 3},
                              {"wrong", 2}});
        }
        leaders.push_back({{"rank", rank}, {"overall_score", overall}, {"section_scores", scores}});
    }
    return {{"status", "Success"}, {"top_10_leaders", leaders}};
}

json distribution(int base)
{
    return {{"70", base},      {"80", base + 10},   {"90", base + 22},  {"95", base + 30},
            {"99", base + 45}, {"99.9", base + 60}, {"99.5", base + 52}};
}

json percentileMapper(int testId)
{
    json sections = json::array();
    for (int section : sectionsOf(testId)) {
        sections.push_back({{"section_id", section},
                            {"section__section_name", kSectionNames[section - 11]},
                            {"marks", 30},
                            {"percentile", distribution(12)}});
    }
    return {{"status", "Success"},
            {"overall_percentile_distribution", distribution(40)},
            {"section_percentile_distribution", sections}};
}

json difficulty(int testId, int section)
{
    const int total = questionCount(testId, section);
    const int easy = total * 3 / 10, medium = total * 4 / 10, hard = total - easy - medium;
    json rows = json::array();
    auto add = [&rows](const char* level, int count, int right, int wrong, int perQuestion) {
        rows.push_back({{"question__difficulty_level", level},
                        {"time_taken_correct", right * perQuestion},
                        {"time_taken_incorrect", wrong * perQuestion},
                        {"total_question", count},
                        {"attempted", right + wrong},
                        {"right", right},
                        {"wrong", wrong},
                        {"marks", right * 3 - wrong},
                        {"total_time_taken", (right + wrong) * perQuestion + 60},
                        {"total_time_right", right * perQuestion},
                        {"total_time_wrong", wrong * perQuestion}});
    };
    add("Easy", easy, easy * 6 / 10, easy / 10, 55);
    add("Medium", medium, medium * 4 / 10, medium * 2 / 10, 95);
    add("Hard", hard, hard * 2 / 10, hard * 3 / 10, 160);
    return {{"status", "Success"}, {"difficulty_wise_stats", rows}};
}

bool isSaved(const State& state, const std::string& student, int question)
{
    const auto& saved = state.data.value("saved_questions", json::object());
    if (!saved.contains(student))
        return false;
    for (const auto& id : saved[student])
        if (id == question)
            return true;
    return false;
}

json question(const State& state, const std::string& student, int number)
{
    const char* levels[] = {"Easy", "Medium", "Hard"};
    const int correct = 1 + number % 4;
    const bool answered = number % 6 != 0;
    const bool right = answered && number % 3 != 1;
    const int chosen = right ? correct : 1 + (correct % 4);
    json options = json::array();
    for (int i = 1; i <= 4; ++i)
        options.push_back("<p>" + std::to_string(number * 10 + i) + (i == correct ? " units" : " metres") +
                          "</p>");
    const int id = 50000 + number;
    return {
        {"question_id", id},
        {"display_order", number},
        {"question__question", "<p>Question " + std::to_string(number) +
                                   ": a train covers a distance at a steady pace. What is it?</p>"},
        {"question__difficulty_level", levels[number % 3]},
        {"question__options", options.dump()},
        {"question__paragraph",
         number % 10 < 3 ? "<p>Read the passage: the river town grew around its market square.</p>" : ""},
        {"question__explanation",
         "<p>Take the pace times the time: the answer is option " + std::to_string(correct) + ".</p>"},
        {"question__correct_answer", std::to_string(correct)},
        {"bookmarked", 0},
        {"right", right ? 1 : 0},
        {"answer", answered ? json(std::to_string(chosen)) : json("")},
        {"saved", isSaved(state, student, id) ? 1 : 0},
        {"total_attempted", 800 + number},
        {"correct_attempts", 400 + number},
        {"total_students", 1200},
        {"toppers_attempted", 90},
        {"toppers_correct", 80},
        {"total_toppers", 100},
        {"student_time_taken", answered ? json(30 + number * 7 % 150) : json(0)},
        {"toppers_time_taken_total", 4200},
        {"overall_attempt_percentage", 40 + number % 50},
        {"overall_accuracy_percentage", std::to_string(30 + number % 60) + ".5"},
        {"toppers_attempt_percentage", 90},
        {"toppers_accuracy_percentage", 88.9},
        {"toppers_time_taken_avg", std::to_string(40 + number % 40) + ".6"},
    };
}

json questionPage(const State& state, const Request& request, int testId, int section, int page)
{
    const int total = questionCount(testId, section);
    const int first = firstQuestion(testId, section);
    const std::string student = request.field("student_id").value_or("");
    json rows = json::array();
    for (int i = (page - 1) * 10; i < page * 10 && i < total; ++i)
        rows.push_back(question(state, student, first + i));
    return {{"status", "Success"}, {"total_questions", total}, {"question_wise_stats", rows}};
}

json topics(const std::vector<const char*>& names)
{
    json list = json::array();
    int id = 1;
    for (const char* name : names) {
        list.push_back({{"question__sub_section_id", 100 + id++},
                        {"question__topic__topic_name", name},
                        {"question__sub_section__sub_section_name", "Arithmetic"},
                        {"marks", 6},
                        {"time_taken", 240},
                        {"total_attempted", 3},
                        {"total_correct", 2},
                        {"accuracy", 66.7},
                        {"marks_per_minute", 1.5},
                        {"strong_threshold", 70},
                        {"weak_threshold", 40}});
    }
    return list;
}

// The A/B/C analysis of a test (0: every test) and section (0: all). Each
// test and section draws its own topics from one pool, so another choice
// shows other cards; the C list of the first section of the second area is
// empty.
json abc(int testId, int section)
{
    static const std::vector<const char*> pool = {"Percentages",
                                                  "Time and Work",
                                                  "Para Jumbles",
                                                  "Geometry",
                                                  "Reading Comprehension",
                                                  "Probability",
                                                  "Logarithms",
                                                  "Bar Graphs",
                                                  "Seating Arrangement",
                                                  "Caselets",
                                                  "Averages",
                                                  "Ratio and Proportion",
                                                  "Syllogisms",
                                                  "Number Systems",
                                                  "Venn Diagrams",
                                                  "Sentence Completion"};
    const std::size_t shift = static_cast<std::size_t>((testId % 97) * 5 + section * 3) % pool.size();
    const auto pick = [shift](std::size_t from, std::size_t count) {
        std::vector<const char*> names;
        for (std::size_t i = 0; i < count; ++i)
            names.push_back(pool[(shift + from + i) % pool.size()]);
        return topics(names);
    };
    json reply = {{"status", "Success"}};
    reply["a_topics"] = pick(0, section == 12 ? 2 : 3);
    reply["b_topics"] = pick(3, section == 12 ? 1 : 2);
    reply["c_topics"] = section == 12 ? json::array() : pick(5, 2);
    reply["fast_and_right"] = pick(0, 2);
    reply["slow_but_right"] = pick(2, 1);
    reply["fast_but_wrong"] = pick(3, 2);
    reply["slow_and_wrong"] = pick(6, testId > 0 ? 1 : 3);
    reply["section_id"] = section > 0 ? json(section) : json(nullptr);
    reply["exam_id"] = std::to_string(testId);
    return reply;
}

Response failed()
{
    return Response::json({{"status", "failed"}, {"message", "Invalid token"}});
}

} // namespace

void registerTestAnalysisRoutes(Service& service)
{
    service.route("/exam-analysis-new", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return failed();
        const int testId = numberField(request, "id", 0);
        const std::string type = request.field("type").value_or("");
        if (type == "stats")
            return Response::json(stats(testId));
        if (type == "leaderboard")
            return Response::json(leaderboard(testId));
        if (type == "percentile_mapper")
            return Response::json(percentileMapper(testId));
        return Response::json({{"status", "failed"}, {"message", "Unknown type"}});
    });
    service.route("/exam_section_analysis_new", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return failed();
        const int testId = numberField(request, "exam_id", 0);
        const int section = numberField(request, "section_id", 0);
        if (request.field("type").value_or("") == "question_wise_stats")
            return Response::json(questionPage(state, request, testId, section, numberField(request, "page", 1)));
        return Response::json(difficulty(testId, section));
    });
    service.route("/abc_analysis_new", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return failed();
        return Response::json(abc(numberField(request, "exam_id", 0), numberField(request, "section_id", 0)));
    });
    service.route("/save_question", [](const Request& request, State& state) {
        if (!isKnownStudent(request, state))
            return Response::json({{"success", false}, {"message", "Unknown student"}}, 404);
        const std::string student = request.field("student_id").value_or("");
        const int id = numberField(request, "question_id", 0);
        json& saved = state.data["saved_questions"][student];
        if (!saved.is_array())
            saved = json::array();
        json kept = json::array();
        for (const auto& existing : saved)
            if (existing != id)
                kept.push_back(existing);
        if (request.field("is_saved").value_or("0") == "1")
            kept.push_back(id);
        saved = kept;
        return Response::json({{"success", true}, {"message", "Saved"}});
    });
}

} // namespace devserver
