#include "Routes.h"

#include <vector>

#include "RouteChecks.h"
#include "Service.h"

// The overall analysis across the student's full mocks.
namespace devserver {

void registerTestAnalysisRoutes(Service& service); // one test's analysis, in TestAnalysisRoutes.cpp

namespace {

using json = nlohmann::ordered_json;

// A second student, whose four analysed full mocks stay below the analysis.
constexpr int kGateStudent = 102;

json examRow(int id, const std::string& title, int right, int wrong, int minutes, double percentile)
{
    const int attempted = right + wrong;
    const int marks = right * 3 - wrong;
    return {
        {"mock_test__id", id},
        {"mock_test__mock_title", title},
        {"total_question", 66},
        {"attempted", attempted},
        {"right", right},
        {"wrong", wrong},
        {"marks", marks},
        {"percentage", marks * 100 / 198},
        {"time_taken", minutes},
        {"marks_per_minute", static_cast<double>(marks) / minutes},
        {"right_accuracy", attempted ? 100.0 * right / attempted : 0.0},
        {"avg_attempt", attempted / 3.0},
        {"percentile", percentile},
    };
}

// How many full mocks a student has had analysed, by exam.
int mocksTaken(int student, int examId)
{
    if (student == kGateStudent)
        return 4; // one short of the analysis
    if (examId == 1)
        return 12;
    return examId == 5 ? 8 : 0;
}

json analysis(int student, int examId, int section, int test, int range)
{
    const bool cmat = examId == 5;
    const std::string prefix = cmat ? "CMAT Full Mock " : "CAT Full Mock ";
    const int firstId = cmat ? 1801 : 1501;
    const int taken = mocksTaken(student, examId);
    json rows = json::array();
    // A section narrows the figures, a test picks one row.
    for (int i = 0; i < taken; ++i) {
        const int id = firstId + i;
        if (test > 0 && test != id)
            continue;
        const int divisor = section > 0 ? 3 : 1;
        const int right = 28 + (i * 7) % 13;
        const int wrong = 14 - (i * 3) % 8;
        json row = examRow(id, prefix + std::to_string(i + 1), right / divisor, wrong / divisor, 120 / divisor,
                           80.0 + (i * 11) % 19);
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
        });
    });
    service.route("/analysis_new", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return Response::json({{"status", "failed"}, {"message", "Invalid token"}});
        return Response::json(analysis(numberField(request, "student_id", 0), examField(request).value_or(0),
                                       numberField(request, "section_id", 0), numberField(request, "exam_id", 0),
                                       numberField(request, "atype", 0)));
    });
}

} // namespace devserver
