#include "Routes.h"

#include <string>
#include <utility>
#include <vector>

#include "RouteChecks.h"
#include "Service.h"
#include "TestResults.h"

// The overall analysis across the student's full mocks.
namespace devserver {

void registerTestAnalysisRoutes(Service& service); // one test's analysis, in TestAnalysisRoutes.cpp

namespace {

using json = nlohmann::ordered_json;

// The second student of the demo, whose four full mocks stay one short of the analysis.
constexpr int kSecondStudent = 102;

// One full mock's row: its result (the one its list row and its own
// analysis show), for the whole test or one section.
json examRow(const TestResult& result, int section)
{
    const SectionResult part = result.partOf(section);
    const int seconds = section > 0 ? part.seconds : result.seconds;
    const int attempted = part.right + part.wrong;
    return {
        {"mock_test__id", result.plan.id},
        {"mock_test__mock_title", result.plan.title},
        {"total_question", part.questions},
        {"attempted", attempted},
        {"right", part.right},
        {"wrong", part.wrong},
        {"marks", part.marks},
        {"percentage", part.questions ? part.marks * 100 / (part.questions * 3) : 0},
        {"time_taken", seconds / 60},
        {"marks_per_minute", seconds > 0 ? part.marks * 60.0 / seconds : 0.0},
        {"right_accuracy", attempted ? 100.0 * part.right / attempted : 0.0},
        {"avg_attempt", attempted / 3.0},
        {"percentile", result.percentile},
    };
}

// The full mocks the student has had analysed, oldest first: their history
// (the warm-up series, then the current series' ended ones), then the ones
// they submitted in this run, in the order they were submitted.
std::vector<TestResult> analysedMocks(const Request& request, const State& state, int examId)
{
    std::vector<TestResult> mocks;
    if (examId < 1 || examId > 5)
        return mocks;
    const std::string student = request.field("student_id").value_or("");
    for (int testId : historyMocks(student, examId)) {
        if (!endedAttempt(state, student, testId))
            mocks.push_back(recordedResult(student, testId));
    }
    const std::vector<TestResult> ended = endedAttempts(state, student);
    for (auto it = ended.rbegin(); it != ended.rend(); ++it) {
        if (it->plan.type == 5 && it->plan.examId == examId)
            mocks.push_back(*it);
    }
    return mocks;
}

json analysis(const Request& request, const State& state, int examId, int section, int test, int range)
{
    const bool cmat = examId == 5;
    json rows = json::array();
    // A section narrows the figures, a test picks one row.
    const auto mocks = analysedMocks(request, state, examId);
    for (std::size_t i = 0; i < mocks.size(); ++i) {
        if (test > 0 && test != mocks[i].plan.id)
            continue;
        json row = examRow(mocks[i], section);
        // CMAT's seventh earlier mock has no recorded time, so no marks per
        // minute: a gap in the curve, kept off the CAT analysis a new student
        // opens first.
        if (examId != 1 && i == 6 && !mocks[i].ofThisRun)
            row["marks_per_minute"] = nullptr;
        rows.push_back(row);
    }
    if (range > 0 && static_cast<int>(rows.size()) > range)
        rows.erase(rows.begin(), rows.begin() + (static_cast<int>(rows.size()) - range));
    static const std::vector<const char*> catSections = {"Verbal Ability and Reading Comprehension",
                                                         "Data Interpretation and Logical Reasoning",
                                                         "Quantitative Ability"};
    static const std::vector<const char*> cmatSections = {"Quantitative Techniques", "Logical Reasoning",
                                                          "Language Comprehension", "General Awareness",
                                                          "Innovation and Entrepreneurship"};
    const std::vector<const char*> none;
    const auto& names = examId == 1 ? catSections : cmat ? cmatSections : none;
    json sectionList = json::array();
    for (std::size_t i = 0; i < names.size(); ++i) {
        sectionList.push_back({{"id", (cmat ? 21 : 11) + static_cast<int>(i)},
                               {"is_deleted", false},
                               {"section_name", names[i]},
                               {"display_order", std::to_string(i + 1)},
                               {"status", "active"},
                               {"created_at", "2026-09-01T09:00:00Z"},
                               {"updated_at", "2026-09-01T09:00:00Z"}});
    }
    return {{"status", "Success"}, {"exam_wise_stats", rows}, {"sections", sectionList}};
}

} // namespace

void registerAnalysisRoutes(Service& service)
{
    registerTestAnalysisRoutes(service);
    service.withState([](State& state) {
        state.data["students"].push_back({
            {"id", kSecondStudent},
            {"first_name", "Ravi"},
            {"last_name", "Nair"},
            {"email", "ravi@vantrel.example"},
            {"password", "demo1234"},
            {"mobile", "9876543211"},
            {"whatsapp", "9876543211"},
            {"api_token", "demo-token-102"},
            {kDemoHistoryKey, true},
        });
    });
    service.route("/analysis_new", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return Response::json({{"status", "failed"}, {"message", "Invalid token"}});
        return Response::json(analysis(request, state, examField(request).value_or(0),
                                       numberField(request, "section_id", 0), numberField(request, "exam_id", 0),
                                       numberField(request, "atype", 0)));
    });
}

} // namespace devserver
