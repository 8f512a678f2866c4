#include <algorithm>
#include <vector>

#include "RouteChecks.h"
#include "Service.h"
#include "TestResults.h"

// The analysis of one ended test: scorecard, leaderboard, percentiles,
// difficulty rows, question pages, A/B/C topics and the question bookmark.
namespace devserver {

void registerTestAnalysisRoutes(Service& service);

namespace {

using json = nlohmann::ordered_json;

const char* kSectionNames[] = {"Verbal Ability and Reading Comprehension",
                               "Data Interpretation and Logical Reasoning", "Quantitative Ability"};

const char* sectionName(int section)
{
    return kSectionNames[section >= 11 && section <= 13 ? section - 11 : 0];
}

// The sections of a test: all three for a full mock, else the one of its id.
std::vector<int> sectionsOf(int testId)
{
    std::vector<int> ids;
    for (const SectionResult& section : recordedResult(testId).sections)
        ids.push_back(section.section);
    return ids;
}

// The part of a result one section (0: all) covers.
SectionResult partOf(const TestResult& result, int section)
{
    for (const SectionResult& part : result.sections)
        if (part.section == section)
            return part;
    return {0, result.questions, result.right, result.wrong, 1};
}

json statsRow(const TestResult& result, int section)
{
    const SectionResult part = partOf(result, section);
    const int marks = part.right * 3 - part.wrong;
    const int attempted = part.right + part.wrong;
    const int seconds = section ? result.seconds / static_cast<int>(result.sections.size()) : result.seconds;
    return {{"total_question", part.questions},
            {"attempted", attempted},
            {"right", part.right},
            {"wrong", part.wrong},
            {"marks", marks},
            {"not_attempted", part.questions - attempted},
            {"time_taken", seconds},
            {"marks_per_minute", marks * 60.0 / seconds},
            {"percentile", section ? 80.0 + section : result.percentile},
            {"rank", result.rank + section}};
}

json stats(int testId)
{
    const TestResult result = recordedResult(testId);
    json exam = {{"mock_test__id", testId}, {"mock_test__mock_title", "Test " + std::to_string(testId)}};
    exam.update(statsRow(result, 0));
    exam["percentage"] = result.marks() * 100 / (result.questions * 3);
    exam["accuracy"] = result.right + result.wrong ? 100.0 * result.right / (result.right + result.wrong) : 0.0;
    json sections = json::array();
    for (const SectionResult& part : result.sections) {
        json row = {{"section__section_name", sectionName(part.section)},
                    {"mock_test__id", testId},
                    {"section_id", part.section}};
        row.update(statsRow(result, part.section));
        const int attempted = part.right + part.wrong;
        row["percentage"] = (part.right * 3 - part.wrong) * 100.0 / (part.questions * 3);
        row["right_accuracy"] = attempted ? 100.0 * part.right / attempted : 0.0;
        row["avg_attempt"] = attempted;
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
            const int marks = 62 - rank * 2 - (section - 11) * 2;
            overall += marks;
            scores.push_back({{"question__section_id", section},
                              {"question__section__section_name", sectionName(section)},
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
                            {"section__section_name", sectionName(section)},
                            {"marks", 30},
                            {"percentile", distribution(12)}});
    }
    return {{"status", "Success"},
            {"overall_percentile_distribution", distribution(40)},
            {"section_percentile_distribution", sections}};
}

const char* const kLevels[] = {"Easy", "Medium", "Hard"};

// Seconds a question of a level takes.
int secondsPerQuestion(int level)
{
    return level == 0 ? 55 : level == 1 ? 95 : 160;
}

// The questions of one section (0: all), counted by level from the answers.
json difficulty(int testId, int section)
{
    const TestResult result = recordedResult(testId);
    const SectionResult part = partOf(result, section);
    int total[3] = {}, right[3] = {}, wrong[3] = {};
    for (int number = part.firstQuestion; number < part.firstQuestion + part.questions; ++number) {
        const int level = number % 3;
        ++total[level];
        const Answer answer = answerTo(result, number);
        right[level] += answer == Answer::Right ? 1 : 0;
        wrong[level] += answer == Answer::Wrong ? 1 : 0;
    }
    json rows = json::array();
    for (int level = 0; level < 3; ++level) {
        const int perQuestion = secondsPerQuestion(level);
        rows.push_back({{"question__difficulty_level", kLevels[level]},
                        {"time_taken_correct", right[level] * perQuestion},
                        {"time_taken_incorrect", wrong[level] * perQuestion},
                        {"total_question", total[level]},
                        {"attempted", right[level] + wrong[level]},
                        {"right", right[level]},
                        {"wrong", wrong[level]},
                        {"marks", right[level] * 3 - wrong[level]},
                        {"total_time_taken", (right[level] + wrong[level]) * perQuestion + 60},
                        {"total_time_right", right[level] * perQuestion},
                        {"total_time_wrong", wrong[level] * perQuestion}});
    }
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

json question(const State& state, const std::string& student, const TestResult& result, int number)
{
    const int correct = 1 + number % 4;
    const Answer answer = answerTo(result, number);
    const bool answered = answer != Answer::Skipped;
    const bool right = answer == Answer::Right;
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
        {"question__difficulty_level", kLevels[number % 3]},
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
        {"student_time_taken", answered ? json(secondsPerQuestion(number % 3) - 20 + number % 40) : json(0)},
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
    const TestResult result = recordedResult(testId);
    const SectionResult part = partOf(result, section);
    const std::string student = request.field("student_id").value_or("");
    json rows = json::array();
    for (int i = std::max(0, page - 1) * 10; i < page * 10 && i < part.questions; ++i)
        rows.push_back(question(state, student, result, part.firstQuestion + i));
    return {{"status", "Success"}, {"total_questions", part.questions}, {"question_wise_stats", rows}};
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

// Whether the student has submitted a test in this run of the service.
bool hasEndedTest(const Request& request, const State& state)
{
    const std::string student = request.field("student_id").value_or("");
    const auto engine = state.data.find("engine");
    if (engine == state.data.end() || !engine->contains("attempts"))
        return false;
    for (const auto& [key, attempt] : (*engine)["attempts"].items()) {
        if (attempt.value("student_id", std::string()) == student && attempt.value("ended", false))
            return true;
    }
    return false;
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
        const int testId = numberField(request, "exam_id", 0);
        json reply = abc(testId, numberField(request, "section_id", 0));
        // Across every test: a student who has ended none has no topics yet.
        if (testId <= 0 && !hasDemoHistory(request, state) && !hasEndedTest(request, state)) {
            for (const char* list : {"a_topics", "b_topics", "c_topics", "fast_and_right", "slow_but_right",
                                     "fast_but_wrong", "slow_and_wrong"})
                reply[list] = json::array();
        }
        return Response::json(reply);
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
