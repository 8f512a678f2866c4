#include "Routes.h"

#include "RouteChecks.h"
#include "Service.h"

// My Prep's speed-and-accuracy insight groups.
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

json myPrep(int examId)
{
    if (examId != 1) {
        return {{"status", "Success"},
                {"fast_and_right", json::array()},
                {"slow_but_right", json::array()},
                {"fast_but_wrong", json::array()},
                {"slow_and_wrong", json::array()}};
    }
    return {
        {"status", "Success"},
        {"fast_and_right", json::array({topic(131, "Percentages", "Arithmetic", 12, 240, 4, 4),
                                        topic(112, "Para Summary", "Verbal Ability", 9, 300, 3, 3)})},
        {"slow_but_right", json::array({topic(132, "Quadratic Equations", "Algebra", 6, 480, 2, 2)})},
        {"fast_but_wrong", json::array({topic(121, "Bar Graphs", "Data Interpretation", -2, 120, 2, 0)})},
        {"slow_and_wrong", json::array({topic(133, "Circles", "Geometry", -1, 420, 1, 0),
                                        topic(122, "Seating Arrangement", "Logical Reasoning", 2, 600, 3, 1)})},
    };
}

} // namespace

void registerMyPrepRoutes(Service& service)
{
    service.route("/my_prep", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return Response::json({{"status", "failed"}, {"message", "Invalid token"}});
        return Response::json(myPrep(examField(request).value_or(0)));
    });
}

} // namespace devserver
