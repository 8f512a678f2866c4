#include "Routes.h"

#include "QuestionBank.h"
#include "RouteChecks.h"
#include "Service.h"
#include "TestResults.h"

#include <algorithm>
#include <map>
#include <vector>

// My Prep: the speed-and-accuracy insight groups, the areas of each section and
// the three question lists (bookmarked, skipped, wrongly answered), 200 each.
namespace devserver {

namespace {

using json = nlohmann::ordered_json;

json topic(int area, const std::string& name, const std::string& areaName, int marks, int seconds, int attempted,
           int correct)
{
    return {
        {"question__sub_section_id", area},
        {"question__topic__topic_name", name},
        {"question__sub_section__sub_section_name", areaName},
        {"marks", marks},
        {"time_taken", seconds},
        {"total_attempted", attempted},
        {"total_correct", correct},
        {"accuracy", attempted ? 100.0 * correct / attempted : 0.0},
        {"marks_per_minute", seconds ? marks * 60.0 / seconds : 0.0},
        {"strong_threshold", 75},
        {"weak_threshold", 40},
    };
}

// The topic groups of the demo student's history in an exam: the exams that
// share CAT's sections share its topics; CMAT's come from its own areas (as
// its catalogue names them); a student with no history has none.
json myPrep(int examId)
{
    if (examId <= 0) {
        return {{"status", "Success"},
                {"fast_and_right", json::array()},
                {"slow_but_right", json::array()},
                {"fast_but_wrong", json::array()},
                {"slow_and_wrong", json::array()}};
    }
    if (examId == 5) {
        return {
            {"status", "Success"},
            {"fast_and_right",
             json::array({topic(211, "Simple Interest", "Arithmetic", 9, 240, 3, 3),
                          topic(231, "Main Idea Questions", "Reading Comprehension", 6, 200, 2, 2),
                          topic(241, "Awards and Honours", "Current Affairs", 6, 60, 2, 2)})},
            {"slow_but_right", json::array({topic(221, "Linear Arrangements", "Arrangements", 6, 420, 2, 2),
                                            topic(251, "Funding Stages", "Start-up Basics", 3, 300, 1, 1)})},
            {"fast_but_wrong", json::array({topic(212, "Pie Charts", "Data Interpretation", -1, 60, 1, 0),
                                            topic(232, "Synonyms", "Vocabulary", 2, 90, 3, 1)})},
            {"slow_and_wrong", json::array({topic(222, "Coding-Decoding", "Series and Codes", -1, 360, 1, 0),
                                            topic(252, "Revenue Models", "Business Models", 2, 540, 3, 1)})},
        };
    }
    return {
        {"status", "Success"},
        {"fast_and_right", json::array({topic(131, "Percentages", "Arithmetic", 12, 240, 4, 4),
                                        topic(113, "Para Summary", "Para Summary", 9, 300, 3, 3),
                                        topic(131, "Profit and Loss", "Arithmetic", 9, 270, 3, 3),
                                        topic(111, "Main Idea Questions", "Reading Comprehension", 6, 200, 2, 2),
                                        topic(122, "Blood Relations", "Logical Reasoning", 6, 180, 2, 2),
                                        topic(132, "Linear Equations", "Algebra", 6, 210, 2, 2)})},
        {"slow_but_right", json::array({topic(132, "Quadratic Equations", "Algebra", 6, 480, 2, 2),
                                        topic(111, "Inference Questions", "Reading Comprehension", 9, 720, 3, 3),
                                        topic(133, "Triangles", "Geometry", 3, 330, 1, 1)})},
        {"fast_but_wrong", json::array({topic(121, "Bar Graphs", "Data Interpretation", -2, 120, 2, 0),
                                        topic(112, "Odd Sentence Out", "Para Jumbles", -1, 60, 1, 0),
                                        topic(131, "Time and Work", "Arithmetic", 2, 150, 3, 1)})},
        {"slow_and_wrong", json::array({topic(133, "Circles", "Geometry", -1, 420, 1, 0),
                                        topic(122, "Seating Arrangement", "Logical Reasoning", 2, 600, 3, 1)})},
    };
}

// The areas of a section of the fixture exams, as the catalogue's area tests
// name them; section 12 has two.
json areas(int sectionId)
{
    static const std::map<int, std::vector<std::pair<int, std::string>>> names = {
        {11, {{111, "Reading Comprehension"}, {112, "Para Jumbles"}, {113, "Para Summary"}}},
        {12, {{121, "Data Interpretation"}, {122, "Logical Reasoning"}}},
        {13, {{131, "Arithmetic"}, {132, "Algebra"}, {133, "Geometry"}}},
    };
    json list = json::array();
    const auto found = names.find(sectionId);
    if (found == names.end())
        return list;
    int order = 1;
    for (const auto& [id, name] : found->second) {
        list.push_back({{"id", id},
                        {"is_deleted", false},
                        {"section_id", sectionId},
                        {"sub_section_name", name},
                        {"weak", "40"},
                        {"moderate", 60},
                        {"strong", "75"},
                        {"display_order", std::to_string(order++)},
                        {"status", "active"},
                        {"created_at", "2026-06-01 10:00:00"},
                        {"updated_at", "2026-06-01 10:00:00"}});
    }
    return list;
}

constexpr int kPool = 600; // questions 5001..5600: wrong, skipped, right in turn
constexpr int kFirstId = 5001;
constexpr int kPageSize = 10;

enum class Outcome {
    Wrong,
    Skipped,
    Right,
};

Outcome outcomeOf(int index)
{
    return static_cast<Outcome>(index % 3);
}

int sectionOf(int index)
{
    return 11 + (index / 3) % 3;
}

int areaOf(int index)
{
    const int section = sectionOf(index);
    const int count = section == 12 ? 2 : 3;
    return section * 10 + 1 + (index / 9) % count;
}

std::string sectionName(int section)
{
    switch (section) {
    case 11:
        return "Verbal Ability and Reading Comprehension";
    case 12:
        return "Data Interpretation and Logical Reasoning";
    default:
        return "Quantitative Ability";
    }
}

// A question with four options; the wording varies with the index.
json question(int index, bool saved)
{
    const int id = kFirstId + index;
    const int a = 12 + index % 37;
    const int b = 3 + index % 11;
    const int correct = 1 + index % 4;
    json options = json::array();
    for (int k = 1; k <= 4; ++k) {
        const int shown = k == correct ? a * b : a * b + (k - correct) * (1 + index % 5);
        options.push_back("<p>" + std::to_string(shown) + "</p>");
    }
    const Outcome outcome = outcomeOf(index);
    json answer = nullptr;
    if (outcome == Outcome::Right)
        answer = std::to_string(correct);
    else if (outcome == Outcome::Wrong)
        answer = std::to_string(correct % 4 + 1);
    else if (index % 2 == 0)
        answer = "";
    json row = {
        {"question_id", id},
        {"result_id", 900 + index % 5},
        {"mock_test_id", 1 + index % 5},
        {"question__section_id", sectionOf(index)},
        {"question__section__section_name", sectionName(sectionOf(index))},
        {"question__question", "<p>Question " + std::to_string(id) + ": a batch holds <b>" + std::to_string(a) +
                                   "</b> boxes of <b>" + std::to_string(b) +
                                   "</b> items each. How many items does the batch hold?</p>"},
        {"question__paragraph",
         index % 5 == 0
             ? "<p><i>Read the note first.</i> The store counts its stock in boxes; every box of a batch "
               "holds the same number of items.</p>"
             : ""},
        {"question__explanation", "<p>Multiply the boxes by the items in a box: " + std::to_string(a) +
                                      " &times; " + std::to_string(b) + " = <b>" + std::to_string(a * b) +
                                      "</b>.</p>"},
        {"question__marks", 3},
        {"question__negative_marks", 1},
        {"question__correct_answer", std::to_string(correct)},
        {"question__options", options.dump()},
        {"is_saved", saved ? 1 : 0},
        {"answer_id", answer},
        {"is_right", outcome == Outcome::Right ? 1 : 0},
    };
    if (outcome == Outcome::Skipped && index % 2 == 1)
        row.erase("answer_id");
    return row;
}

// The student's bookmarks, shared with "/save_question"; for a student of
// the demo the first list request seeds 200 of them (every other question of
// the first 400).
json& bookmarks(State& state, const std::string& student, bool history)
{
    // Keys first: an insertion into the ordered state moves the values already there.
    const bool seed = history && !state.data["my_prep_seeded"][student].is_boolean();
    state.data["my_prep_seeded"][student] = true;
    json& saved = state.data["saved_questions"][student];
    if (!saved.is_array())
        saved = json::array();
    if (seed) {
        for (int index = 0; index < 400; index += 2)
            saved.push_back(kFirstId + index);
    }
    return saved;
}

// A question of a test the student took, with what they answered.
json testQuestion(const State& state, const std::string& student, const TestResult& result, int number)
{
    const BankQuestion q = bankQuestion(result.plan, number);
    const QuestionResult& answer = result.answers[static_cast<std::size_t>(number - 1)];
    return {
        {"question_id", q.id},
        {"result_id", result.resultId ? result.resultId : result.plan.id * 10 + 1},
        {"mock_test_id", result.plan.id},
        {"question__section_id", q.sectionId},
        {"question__section__section_name", q.sectionName},
        {"question__question", q.text},
        {"question__paragraph", q.paragraph},
        {"question__explanation", q.explanation},
        {"question__marks", q.marks},
        {"question__negative_marks", q.negativeMarks},
        {"question__correct_answer", q.correct},
        {"question__options", json(q.options).dump()},
        {"is_saved", isSavedQuestion(state, student, q.id) ? 1 : 0},
        {"answer_id", answer.answer},
        {"is_right", answer.outcome == Answer::Right ? 1 : 0},
    };
}

// The questions of the exam's tests the student took that a list holds: for
// bookmarks, every bookmarked question of such a test (newest bookmark
// first); for skipped and wrong answers, those of the exam's tests ended in
// this run (newest test first), then those of the full mocks of the exam
// their history holds (newest first).
std::vector<json> takenQuestions(const State& state, const std::string& student, int examId, int type, int section,
                                 int area)
{
    std::vector<json> rows;
    const auto keep = [&](const TestResult& result, int number) {
        const BankQuestion q = bankQuestion(result.plan, number);
        if ((section > 0 && q.sectionId != section) || (area > 0 && q.areaId != area))
            return;
        rows.push_back(testQuestion(state, student, result, number));
    };
    if (type == 1) {
        const auto all = state.data.find("saved_questions");
        if (all == state.data.end() || !all->is_object() || !all->contains(student) || !(*all)[student].is_array())
            return rows;
        const json& saved = (*all)[student];
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            const int id = it->get<int>();
            if (id >= kFirstId && id < kFirstId + kPool)
                continue; // the history's pool, listed after these
            if (!isTestOfExam(id / 100, examId))
                continue;
            const TestResult result = resultOf(state, student, id / 100);
            if (id % 100 >= 1 && id % 100 <= result.questions)
                keep(result, id % 100);
        }
        return rows;
    }
    if (type != 2 && type != 3)
        return rows;
    const Answer wanted = type == 2 ? Answer::Skipped : Answer::Wrong;
    std::vector<TestResult> results = endedAttempts(state, student);
    std::erase_if(results, [examId](const TestResult& result) { return !isTestOfExam(result.plan.id, examId); });
    const std::vector<int> history = historyMocks(student, examId);
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (!endedAttempt(state, student, *it))
            results.push_back(recordedResult(student, *it));
    }
    for (const TestResult& result : results) {
        for (const QuestionResult& answer : result.answers) {
            if (answer.outcome == wanted)
                keep(result, answer.number);
        }
    }
    return rows;
}

json questionPage(const Request& request, State& state)
{
    const std::string student = request.field("student_id").value_or("");
    const int type = numberField(request, "type", 0);
    const int page = std::max(1, numberField(request, "page", 1));
    const int section = numberField(request, "section_id", 0);
    const int area = numberField(request, "subsection_id", 0);
    // The app's request names no exam: the one the student chose last, CAT at first.
    const int examId = examField(request).value_or(chosenExam(request, state).value_or(1));
    // Only the demo student's history has answered the pool's questions, all of them CAT's.
    const bool history = hasPrepHistory(student);
    const json& saved = bookmarks(state, student, history);
    auto isSaved = [&saved](int id) { return std::find(saved.begin(), saved.end(), json(id)) != saved.end(); };

    // What the student's own tests put in the list comes first, the history's pool after it.
    const std::vector<json> taken = takenQuestions(state, student, examId, type, section, area);
    std::vector<int> matching;
    for (int index = 0; index < kPool && examId == 1; ++index) {
        const int id = kFirstId + index;
        const bool listed = (type == 1 && isSaved(id)) ||
                            (history && type == 2 && outcomeOf(index) == Outcome::Skipped) ||
                            (history && type == 3 && outcomeOf(index) == Outcome::Wrong);
        if (listed && (section <= 0 || sectionOf(index) == section) && (area <= 0 || areaOf(index) == area))
            matching.push_back(index);
    }
    json questions = json::array();
    const std::size_t first = static_cast<std::size_t>(page - 1) * kPageSize;
    const std::size_t total = taken.size() + matching.size();
    for (std::size_t i = first; i < total && i < first + kPageSize; ++i) {
        if (i < taken.size()) {
            questions.push_back(taken[i]);
        } else {
            const int index = matching[i - taken.size()];
            questions.push_back(question(index, isSaved(kFirstId + index)));
        }
    }
    return {{"status", "Success"}, {"total_questions", total}, {"questions", questions}};
}

} // namespace

void registerMyPrepRoutes(Service& service)
{
    service.route("/my_prep", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return Response::json({{"status", "failed"}, {"message", "Invalid token"}});
        noteChosenExam(request, state);
        // The groups are made of the demo student's history; a new student has answered nothing yet.
        const bool history = hasPrepHistory(request.field("student_id").value_or(""));
        return Response::json(myPrep(history ? examField(request).value_or(0) : 0));
    });
    service.route("/section_areas", [](const Request& request, State&) {
        return Response::json(areas(numberField(request, "section_id", 0)));
    });
    service.route("/myprep_questions", [](const Request& request, State& state) {
        if (!isKnownStudent(request, state))
            return Response::json({{"status", "failed"}, {"total_questions", 0}, {"questions", json::array()}});
        return Response::json(questionPage(request, state));
    });
}

} // namespace devserver
