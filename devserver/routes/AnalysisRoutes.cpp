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

// A second student, whose four analysed full mocks stay below the analysis.
constexpr int kGateStudent = 102;

// One full mock's row: its recorded result (the one its list row and its own
// analysis show), for the whole test or one section.
json examRow(int id, const std::string& title, int section)
{
    const TestResult result = recordedResult(id);
    int questions = result.questions, right = result.right, wrong = result.wrong, seconds = result.seconds;
    for (const SectionResult& part : result.sections) {
        if (section > 0 && part.section == section) {
            questions = part.questions;
            right = part.right;
            wrong = part.wrong;
            seconds = result.seconds / static_cast<int>(result.sections.size());
        }
    }
    const int attempted = right + wrong;
    const int marks = right * 3 - wrong;
    const int minutes = seconds / 60;
    return {
        {"mock_test__id", id},
        {"mock_test__mock_title", title},
        {"total_question", questions},
        {"attempted", attempted},
        {"right", right},
        {"wrong", wrong},
        {"marks", marks},
        {"percentage", marks * 100 / (questions * 3)},
        {"time_taken", minutes},
        {"marks_per_minute", static_cast<double>(marks) / minutes},
        {"right_accuracy", attempted ? 100.0 * right / attempted : 0.0},
        {"avg_attempt", attempted / 3.0},
        {"percentile", result.percentile},
    };
}

// How many full mocks of the earlier series a student of the demo had
// analysed, by exam; the current series adds the ones its list shows ended.
int earlierMocks(int student, int examId)
{
    if (student == kGateStudent)
        return examId == 1 ? 3 : 0; // with the current series' first, one short of the analysis
    if (examId == 1)
        return 11;
    return examId == 5 ? 7 : 0;
}

std::string seriesName(int examId)
{
    static const char* const names[] = {"CAT", "XAT", "SNAP", "NMAT", "CMAT"};
    return examId >= 1 && examId <= 5 ? names[examId - 1] : "CAT";
}

// The full mocks the student has had analysed, oldest first: the demo's
// history, then the current series' tests the student ended (the demo's
// first one, and any submitted in this run).
std::vector<std::pair<int, std::string>> analysedMocks(const Request& request, const State& state, int examId)
{
    std::vector<std::pair<int, std::string>> mocks;
    if (examId < 1 || examId > 5)
        return mocks;
    const std::string prefix = seriesName(examId) + " ";
    const int student = numberField(request, "student_id", 0);
    const bool history = hasDemoHistory(request, state);
    if (history) {
        for (int i = 0; i < earlierMocks(student, examId); ++i)
            mocks.emplace_back(examId * 1000 + 551 + i, prefix + "2025 Full Mock " + std::to_string(i + 1));
    }
    for (int n = 1; n <= 4; ++n) {
        const int id = examId * 1000 + 500 + n;
        bool ended = history && n == 1;
        const auto engine = state.data.find("engine");
        if (!ended && engine != state.data.end() && engine->contains("attempts")) {
            for (const auto& [key, attempt] : (*engine)["attempts"].items())
                ended = ended || (attempt.value("student_id", std::string()) == std::to_string(student) &&
                                  attempt.value("test_id", 0) == id && attempt.value("ended", false));
        }
        if (ended)
            mocks.emplace_back(id, prefix + "Full Mock " + std::to_string(n));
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
        const auto& [id, title] = mocks[i];
        if (test > 0 && test != id)
            continue;
        json row = examRow(id, title, section);
        // The seventh mock's time was not recorded: no marks per minute.
        if (i == 6)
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
            {"id", kGateStudent},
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
