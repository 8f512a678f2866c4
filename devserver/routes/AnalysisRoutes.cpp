#include "Routes.h"

#include "RouteChecks.h"
#include "Service.h"

// The overall analysis across the student's full mocks.
namespace devserver {

void registerTestAnalysisRoutes(Service& service); // one test's analysis, in TestAnalysisRoutes.cpp

namespace {

using json = nlohmann::ordered_json;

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

json analysis(int examId, int section, int test, int range)
{
    json rows = json::array();
    if (examId == 1) {
        // Six full mocks taken; a section narrows the figures, a test picks one row.
        const int right[] = {30, 33, 35, 31, 38, 40};
        const int wrong[] = {12, 10, 9, 11, 8, 7};
        const double percentile[] = {88.2, 91.5, 93.0, 90.1, 96.4, 97.4};
        for (int i = 0; i < 6; ++i) {
            const int id = 1501 + i;
            if (test > 0 && test != id)
                continue;
            const int divisor = section > 0 ? 3 : 1;
            rows.push_back(examRow(id, "CAT Full Mock " + std::to_string(i + 1), right[i] / divisor,
                                   wrong[i] / divisor, 120 / divisor, percentile[i]));
        }
        if (range > 0 && static_cast<int>(rows.size()) > range)
            rows.erase(rows.begin(), rows.begin() + (rows.size() - range));
    }
    json sectionList = json::array();
    const char* names[] = {"Verbal Ability and Reading Comprehension", "Data Interpretation and Logical Reasoning",
                           "Quantitative Ability"};
    for (int i = 0; i < 3 && examId == 1; ++i) {
        sectionList.push_back({{"id", 11 + i},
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
    service.route("/analysis_new", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return Response::json({{"status", "failed"}, {"message", "Invalid token"}});
        return Response::json(analysis(examField(request).value_or(0), numberField(request, "section_id", 0),
                                       numberField(request, "exam_id", 0), numberField(request, "atype", 0)));
    });
}

} // namespace devserver
