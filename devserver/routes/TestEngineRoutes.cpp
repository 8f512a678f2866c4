#include "TestEngineRoutes.h"

#include <algorithm>
#include <vector>

#include "Routes.h"

#include "Catalogue.h"
#include "QuestionBank.h"
#include "RouteChecks.h"
#include "Service.h"
#include "TestResults.h"

// The test session: the access check, the start (a full mock with sections
// and section clocks, an advance mock with free section switching, sectional
// and area tests, concept tests that count up), the answer and timer saves,
// pause and end. Every attempt keeps its answers, clocks and each save in
// arrival order under state.data["engine"], so a test (or a person) can read
// back what the service holds.
//
// Which test is which follows the catalogue's ids: the hundreds digit is the
// type code (1501: a full mock; 1231: a sectional; 131601: a concept test).
// Whether a test may start follows the catalogue's lists (see accessOf).
namespace devserver {

namespace {

using json = nlohmann::ordered_json;

int typeOf(int testId)
{
    return (testId / 100) % 10;
}

enum class Access {
    Open,
    NotBought,
    NotOpenYet,
};

// A test of the catalogue follows its list: open when its date has come and
// the list shows it unlocked (free, or the course bought). Ids that no
// list holds follow their last digit: 3 not bought, 4 not open yet (advance
// mocks excepted).
Access accessOf(int testId, const Request& request, const State& state)
{
    if (const auto listed = listedTest(testId, hasDemoHistory(request, state))) {
        // Dates compare as text in the form "yyyy-MM-dd".
        if (listed->testDate > dayFromToday(0))
            return Access::NotOpenYet;
        return listed->unlocked ? Access::Open : Access::NotBought;
    }
    if (typeOf(testId) != 8 && testId % 10 == 3)
        return Access::NotBought;
    if (typeOf(testId) != 8 && testId % 10 == 4)
        return Access::NotOpenYet;
    return Access::Open;
}

bool withSections(int type)
{
    return type == 5 || type == 8;
}

json& engine(State& state)
{
    json& part = state.data["engine"];
    if (!part.is_object())
        part = {{"next_result", 70001}, {"attempts", json::object()}, {"saves", json::array()}};
    return part;
}

// A question as the test session serves it.
json question(const BankQuestion& q)
{
    return {
        {"id", q.id},
        {"question_type", q.oneliner ? "oneliner" : "mcq"},
        {"difficulty_level", q.level},
        {"question", q.text},
        {"paragraph", q.paragraph.empty() ? json(nullptr) : json(q.paragraph)},
        {"options", q.oneliner ? json("[]") : json(json(q.options).dump())},
        {"marks", q.marks},
        {"negative_marks", q.negativeMarks},
    };
}

json answerRow(const json& attempt, int questionId, int rowId)
{
    const std::string key = std::to_string(questionId);
    const json* saved = attempt["answers"].contains(key) ? &attempt["answers"][key] : nullptr;
    // A question visited but never saved keeps the time the timer saves counted.
    const int seconds =
        saved ? saved->value("time_taken", 0) : attempt.value("times", json::object()).value(key, 0);
    return {
        {"id", rowId},
        {"time_taken", seconds},
        {"question_id", questionId},
        {"answer_id", saved ? (*saved)["answer"] : json(nullptr)},
        {"attempted", saved ? 1 : 0},
        {"bookmarked", saved ? saved->value("bookmarked", 0) : 0},
    };
}

// The running attempt of a student's test: the paused one, or a new one.
json& attemptFor(State& state, const std::string& student, int testId)
{
    json& part = engine(state);
    for (auto& [key, attempt] : part["attempts"].items()) {
        if (attempt["student_id"] == student && attempt["test_id"] == testId && !attempt["ended"].get<bool>())
            return attempt;
    }
    const int resultId = part["next_result"].get<int>();
    part["next_result"] = resultId + 1;
    const TestPlan plan = testPlan(testId);
    json attempt = {
        {"result_id", resultId},
        {"student_id", student},
        {"test_id", testId},
        {"type", plan.type},
        // A concept test's clock counts the time used up from 0.
        {"time_left", plan.minutes * 60},
        {"ended", false},
        {"paused", false},
        {"answers", json::object()},
        // The seconds spent on questions without a saved answer, by question id.
        {"times", json::object()},
        {"sections", json::object()},
    };
    for (const PlannedSection& section : plan.sections)
        attempt["sections"][std::to_string(section.id)] = section.minutes * 60;
    part["attempts"][std::to_string(resultId)] = attempt;
    return part["attempts"][std::to_string(resultId)];
}

json* attemptById(State& state, const Request& request)
{
    const auto id = request.field("result_id");
    json& attempts = engine(state)["attempts"];
    if (!id || !attempts.contains(*id))
        return nullptr;
    json& attempt = attempts[*id];
    if (attempt["student_id"] != request.field("student_id").value_or(""))
        return nullptr;
    return &attempt;
}

// The test as its catalogue row describes it: title, duration, sections and
// every question, with the rows of what the student has saved so far.
json startReply(json& attempt)
{
    const int testId = attempt["test_id"].get<int>();
    const TestPlan plan = testPlan(testId);
    const int type = plan.type;
    json reply = {
        {"success", true},
        {"test", json::array({{
                     {"id", testId},
                     {"mock_title", plan.title},
                     {"mock_duration", std::to_string(plan.minutes)},
                     {"negative_marks", "1"},
                     {"calculator", 1},
                     {"section_wise_timer", type == 5 ? 1 : 0},
                     {"section_switching", type == 8 ? 1 : 0},
                 }})},
        {"result", json::array({{{"id", attempt["result_id"]}, {"time_left", attempt["time_left"]}}})},
    };
    int rowId = attempt["result_id"].get<int>() * 1000;
    const auto rowsOf = [&](const PlannedSection& section, json& questions, json& answers) {
        for (int number = section.firstQuestion; number < section.firstQuestion + section.questions; ++number) {
            const BankQuestion q = bankQuestion(plan, number);
            answers.push_back(answerRow(attempt, q.id, ++rowId));
            questions.push_back(question(q));
        }
    };
    if (withSections(type)) {
        json sections = json::array();
        for (const PlannedSection& section : plan.sections) {
            json questions = json::array();
            json answers = json::array();
            rowsOf(section, questions, answers);
            sections.push_back({
                {"section_id", section.id},
                {"section_name", section.name},
                {"duration", std::to_string(section.minutes)},
                {"time_left", attempt["sections"].value(std::to_string(section.id), section.minutes * 60)},
                {"questions", questions},
                {"answers", answers},
            });
        }
        reply["sections"] = sections;
    } else {
        json questions = json::array();
        json answers = json::array();
        for (const PlannedSection& section : plan.sections)
            rowsOf(section, questions, answers);
        reply["questions"] = questions;
        reply["answers"] = answers;
    }
    return reply;
}

Response refused(const std::string& message)
{
    return Response::json({{"success", false}, {"message", message}});
}

} // namespace

Response saveAnswer(const Request& request, State& state)
{
    if (!tokenMatches(request, state))
        return refused("Your session has expired. Please sign in again.");
    json* attempt = attemptById(state, request);
    if (!attempt)
        return refused("This attempt was not found.");
    if ((*attempt)["ended"].get<bool>())
        return refused("This test has ended.");
    const std::string questionId = request.field("question_id").value_or("");
    json saved = {
        {"answer", request.field("answer").value_or("")},
        {"time_taken", numberField(request, "time_taken", 0)},
        {"bookmarked", numberField(request, "is_bookmarked", 0)},
        {"question_no", numberField(request, "question_no", 0)},
    };
    (*attempt)["answers"][questionId] = saved;
    (*attempt)["time_left"] = numberField(request, "time_left", (*attempt)["time_left"].get<int>());
    saved["result_id"] = (*attempt)["result_id"];
    saved["question_id"] = questionId;
    engine(state)["saves"].push_back(saved);
    return Response::json({{"success", true}, {"message", "Answer saved"}});
}

void registerTestEngineRoutes(Service& service)
{
    service.route("/access_test", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return Response::json({{"success", false},
                                   {"type", "2"},
                                   {"message", "Your session has expired. Please sign in again."}});
        // The key carries a trailing blank; without it the service cannot decide.
        const int testId = numberField(request, "test_id ", -1);
        if (testId < 0)
            return Response::json({{"success", true}, {"message", "No test given"}});
        const Access access = accessOf(testId, request, state);
        if (access == Access::NotBought)
            return Response::json(
                {{"success", false}, {"type", "1"}, {"message", "Buy the course to take this test."}});
        if (access == Access::NotOpenYet)
            return Response::json(
                {{"success", false}, {"type", "2"}, {"message", "This test opens on its test date."}});
        return Response::json({{"success", false}, {"type", "0"}, {"message", "You can start the test."}});
    });

    service.route("/start-test-new", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return refused("Your session has expired. Please sign in again.");
        const int testId = numberField(request, "test_id", -1);
        if (testId < 0)
            return refused("No test given");
        const Access access = accessOf(testId, request, state);
        // A test of the lists does not start before its date either.
        if (access == Access::NotOpenYet && listedTest(testId, hasDemoHistory(request, state)))
            return Response::json(
                {{"success", false}, {"type", "2"}, {"message", "This test opens on its test date."}});
        if (access == Access::NotBought)
            return Response::json(
                {{"success", false}, {"type", "1"}, {"message", "Buy the course to take this test."}});
        json& attempt = attemptFor(state, *request.field("student_id"), testId);
        attempt["paused"] = false;
        return Response::json(startReply(attempt));
    });

    service.route("/save-answer-new", saveAnswer);

    service.route("/save-exam-timer-new", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return refused("Your session has expired. Please sign in again.");
        json* attempt = attemptById(state, request);
        if (!attempt || (*attempt)["ended"].get<bool>())
            return refused("This attempt is not running.");
        // A count-up clock keeps the time used; a countdown the time left.
        (*attempt)["time_left"] = numberField(request, "timer", (*attempt)["time_left"].get<int>());
        const auto section = request.field("section_id");
        if (section && (*attempt)["sections"].contains(*section))
            (*attempt)["sections"][*section] = numberField(request, "section_time_left", 0);
        // The time on the current question counts whether or not it has an answer.
        const std::string questionId = request.field("question_id").value_or("");
        const int seconds = numberField(request, "q_timer", 0);
        if ((*attempt)["answers"].contains(questionId))
            (*attempt)["answers"][questionId]["time_taken"] = seconds;
        else if (!questionId.empty())
            (*attempt)["times"][questionId] = seconds;
        return Response::json({{"success", true}});
    });

    service.route("/pause-test", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return refused("Your session has expired. Please sign in again.");
        json* attempt = attemptById(state, request);
        if (!attempt || (*attempt)["ended"].get<bool>())
            return refused("This test cannot be paused.");
        (*attempt)["paused"] = true;
        (*attempt)["time_left"] = numberField(request, "time_left", (*attempt)["time_left"].get<int>());
        return Response::json({{"success", true}, {"message", "Test paused. Resume it from the test list."}});
    });

    service.route("/end-test-new", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return refused("Your session has expired. Please sign in again.");
        json* attempt = attemptById(state, request);
        if (!attempt || (*attempt)["ended"].get<bool>())
            return refused("This test has already been submitted.");
        (*attempt)["ended"] = true;
        (*attempt)["time_left"] = numberField(request, "time_left", 0);
        // The questions marked for review become the student's bookmarks.
        std::vector<int> marked;
        for (const auto& [question, saved] : (*attempt)["answers"].items()) {
            if (saved.value("bookmarked", 0) == 1)
                marked.push_back(std::stoi(question));
        }
        // The attempt is not touched from here on: adding keys to the state moves it.
        json& bookmarks = state.data["saved_questions"][*request.field("student_id")];
        if (!bookmarks.is_array())
            bookmarks = json::array();
        for (int id : marked) {
            if (std::find(bookmarks.begin(), bookmarks.end(), json(id)) == bookmarks.end())
                bookmarks.push_back(id);
        }
        return Response::json({{"success", true}, {"message", "Test submitted successfully"}});
    });
}

} // namespace devserver
