#include <algorithm>
#include <vector>

#include "Catalogue.h"
#include "QuestionBank.h"
#include "RouteChecks.h"
#include "Service.h"
#include "TestResults.h"

// The analysis of one ended test: scorecard, leaderboard, percentiles,
// difficulty rows, question pages, A/B/C topics and the question bookmark.
namespace devserver {

void registerTestAnalysisRoutes(Service& service);

namespace {

using json = nlohmann::ordered_json;

// The result the student's request is about: their attempt of this run,
// else the demo's stored one.
TestResult resultFor(const State& state, const Request& request, int testId)
{
    return resultOf(state, request.field("student_id").value_or(""), testId);
}

json statsRow(const TestResult& result, int section)
{
    const SectionResult part = result.partOf(section);
    const int attempted = part.right + part.wrong;
    const int seconds = section ? part.seconds : result.seconds;
    // A section's standing follows its own score.
    const double percentile = section ? percentileOf(part.marks, part.questions * 3) : result.percentile;
    return {{"total_question", part.questions},
            {"attempted", attempted},
            {"right", part.right},
            {"wrong", part.wrong},
            {"marks", part.marks},
            {"not_attempted", part.questions - attempted},
            {"time_taken", seconds},
            {"marks_per_minute", seconds > 0 ? part.marks * 60.0 / seconds : 0.0},
            {"percentile", percentile},
            {"rank", section ? rankOf(percentile) : result.rank}};
}

json stats(const TestResult& result)
{
    const int testId = result.plan.id;
    json exam = {{"mock_test__id", testId}, {"mock_test__mock_title", result.plan.title}};
    exam.update(statsRow(result, 0));
    exam["percentage"] = result.questions ? result.marks() * 100 / (result.questions * 3) : 0;
    exam["accuracy"] = result.right + result.wrong ? 100.0 * result.right / (result.right + result.wrong) : 0.0;
    json sections = json::array();
    for (const SectionResult& part : result.sections) {
        json row = {{"section__section_name", part.name}, {"mock_test__id", testId}, {"section_id", part.section}};
        row.update(statsRow(result, part.section));
        const int attempted = part.right + part.wrong;
        row["percentage"] = part.questions ? part.marks * 100.0 / (part.questions * 3) : 0.0;
        row["right_accuracy"] = attempted ? 100.0 * part.right / attempted : 0.0;
        row["avg_attempt"] = attempted;
        sections.push_back(row);
    }
    return {{"status", "Success"}, {"exam_wise_stats", json::array({exam})}, {"section_wise_stats", sections}};
}

json leaderboard(const TestPlan& plan)
{
    json leaders = json::array();
    for (int rank = 1; rank <= 10; ++rank) {
        json scores = json::array();
        int overall = 0;
        int k = 0;
        for (const PlannedSection& section : plan.sections) {
            const int marks = 62 - rank * 2 - k++ * 2;
            overall += marks;
            scores.push_back({{"question__section_id", section.id},
                              {"question__section__section_name", section.name},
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

json percentileMapper(const TestPlan& plan)
{
    json sections = json::array();
    for (const PlannedSection& section : plan.sections) {
        sections.push_back({{"section_id", section.id},
                            {"section__section_name", section.name},
                            {"marks", 30},
                            {"percentile", distribution(12)}});
    }
    return {{"status", "Success"},
            {"overall_percentile_distribution", distribution(40)},
            {"section_percentile_distribution", sections}};
}

const char* const kLevels[] = {"Easy", "Medium", "Hard"};

// The questions of one section (0: all), counted by level from the answers.
json difficulty(const TestResult& result, int section)
{
    const SectionResult part = result.partOf(section);
    int total[3] = {}, right[3] = {}, wrong[3] = {}, timeRight[3] = {}, timeWrong[3] = {}, time[3] = {};
    for (int number = part.firstQuestion; number < part.firstQuestion + part.questions; ++number) {
        if (number < 1 || number > static_cast<int>(result.answers.size()))
            continue;
        const BankQuestion question = bankQuestion(result.plan, number);
        const int level = question.levelLabel == "Easy" ? 0 : question.levelLabel == "Medium" ? 1 : 2;
        const QuestionResult& answer = result.answers[static_cast<std::size_t>(number - 1)];
        ++total[level];
        time[level] += answer.seconds;
        if (answer.outcome == Answer::Right) {
            ++right[level];
            timeRight[level] += answer.seconds;
        } else if (answer.outcome == Answer::Wrong) {
            ++wrong[level];
            timeWrong[level] += answer.seconds;
        }
    }
    json rows = json::array();
    for (int level = 0; level < 3; ++level) {
        rows.push_back({{"question__difficulty_level", kLevels[level]},
                        {"time_taken_correct", timeRight[level]},
                        {"time_taken_incorrect", timeWrong[level]},
                        {"total_question", total[level]},
                        {"attempted", right[level] + wrong[level]},
                        {"right", right[level]},
                        {"wrong", wrong[level]},
                        {"marks", right[level] * 3 - wrong[level]},
                        {"total_time_taken", time[level]},
                        {"total_time_right", timeRight[level]},
                        {"total_time_wrong", timeWrong[level]}});
    }
    return {{"status", "Success"}, {"difficulty_wise_stats", rows}};
}

json question(const State& state, const std::string& student, const TestResult& result, int number)
{
    const BankQuestion q = bankQuestion(result.plan, number);
    const QuestionResult& answer = result.answers[static_cast<std::size_t>(number - 1)];
    const QuestionFigures figures = questionFigures(result.plan, number);
    return {
        {"question_id", q.id},
        {"display_order", number},
        {"question__question", q.text},
        {"question__difficulty_level", q.levelLabel},
        {"question__options", json(q.options).dump()},
        {"question__paragraph", q.paragraph},
        {"question__explanation", q.explanation},
        {"question__correct_answer", q.correct},
        {"bookmarked", answer.bookmarked ? 1 : 0},
        {"right", answer.outcome == Answer::Right ? 1 : 0},
        {"answer", answer.answer},
        {"saved", isSavedQuestion(state, student, q.id) ? 1 : 0},
        {"total_attempted", figures.attempted},
        {"correct_attempts", figures.correct},
        {"total_students", figures.students},
        {"toppers_attempted", figures.toppersAttempted},
        {"toppers_correct", figures.toppersCorrect},
        {"total_toppers", figures.toppers},
        {"student_time_taken", answer.seconds},
        {"toppers_time_taken_total", figures.toppersAverageSeconds * figures.toppersAttempted},
        {"overall_attempt_percentage", figures.attemptPercentage()},
        // Some figures come as texts that hold numbers.
        {"overall_accuracy_percentage", percentText(figures.accuracyPercentage())},
        {"toppers_attempt_percentage", figures.toppersAttemptPercentage()},
        {"toppers_accuracy_percentage", figures.toppersAccuracyPercentage()},
        {"toppers_time_taken_avg", std::to_string(figures.toppersAverageSeconds)},
    };
}

json questionPage(const State& state, const Request& request, const TestResult& result, int section, int page)
{
    const SectionResult part = result.partOf(section);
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
            return Response::json(stats(resultFor(state, request, testId)));
        if (type == "leaderboard")
            return Response::json(leaderboard(testPlan(testId)));
        if (type == "percentile_mapper")
            return Response::json(percentileMapper(testPlan(testId)));
        return Response::json({{"status", "failed"}, {"message", "Unknown type"}});
    });
    service.route("/exam_section_analysis_new", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return failed();
        const TestResult result = resultFor(state, request, numberField(request, "exam_id", 0));
        const int section = numberField(request, "section_id", 0);
        if (request.field("type").value_or("") == "question_wise_stats")
            return Response::json(questionPage(state, request, result, section, numberField(request, "page", 1)));
        return Response::json(difficulty(result, section));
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
