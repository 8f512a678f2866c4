#include "Routes.h"

#include <chrono>
#include <ctime>

#include "RouteChecks.h"
#include "Service.h"

// Lectures, the syllabus sections, counselling sessions and the progress report.
namespace devserver {

namespace {

using json = nlohmann::ordered_json;

// Today's date as "yyyy-MM-dd" on this machine, so the demo always has lectures of today.
std::string dateFromToday(int days)
{
    const auto when = std::chrono::system_clock::now() + std::chrono::hours(24 * days);
    const std::time_t time = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&time, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

json lecture(int id, const std::string& title, const std::string& topic, int topicId, int day,
             const std::string& start, const std::string& end, const std::string& type)
{
    return {
        {"id", id},
        {"topic", {{"id", topicId}, {"topic_name", topic}}},
        {"faculty", {{"id", 7}, {"faculty_name", "Ravi Menon"}, {"email", "ravi.menon@vantrel.example"}}},
        {"is_deleted", false},
        {"title", title},
        {"url", "https://meet.vantrel.example/j/" + std::to_string(880000 + id)},
        {"lecture_type", type},
        {"subject", "Quantitative Ability"},
        {"image", nullptr},
        {"videos", nullptr},
        {"lacture_date", dateFromToday(day)},
        {"start_time", start},
        {"meeting_id", 880000 + id},
        {"password", "vt" + std::to_string(id)},
        {"end_time", end},
        {"thumbnail", nullptr},
        {"video_description", "Live class with worked examples and a short quiz."},
        {"created_at", "2026-09-01T09:00:00Z"},
        {"updated_at", "2026-09-01T09:00:00Z"},
    };
}

json sections(int examId)
{
    if (examId == 2) {
        return json::array({{{"id", 21}, {"section_name", "Verbal and Logical Ability"}},
                            {{"id", 22}, {"section_name", "Decision Making"}},
                            {{"id", 23}, {"section_name", "Quantitative Ability and Data Interpretation"}}});
    }
    return json::array({{{"id", 11}, {"section_name", "Verbal Ability and Reading Comprehension"}},
                        {{"id", 12}, {"section_name", "Data Interpretation and Logical Reasoning"}},
                        {{"id", 13}, {"section_name", "Quantitative Ability"}}});
}

json demoVideo(int id, const std::string& title, const std::string& topic, int section, int day)
{
    return {
        {"id", id},
        {"topic", topic},
        {"is_deleted", false},
        {"title", title},
        {"url", nullptr},
        {"lecture_type", "demo"},
        {"videos", "demo/lecture-" + std::to_string(id) + ".mp4"},
        {"lacture_date", dateFromToday(day)},
        {"start_time", "18:00:00"},
        {"end_time", "19:00:00"},
        {"thumbnail", nullptr},
        {"video_description", "A free sample lecture."},
        {"created_at", "2026-09-01T09:00:00Z"},
        {"updated_at", "2026-09-01T09:00:00Z"},
        {"section", section},
    };
}

// The progress report: a percentage per label, as the progress card reads it.
json progress(int examId)
{
    const bool started = examId == 1;
    return {
        {"Foundation Videos", started ? 35 : 0}, {"Lectures", started ? 30 : 0},
        {"Full Mock Tests", started ? 5 : 0},    {"Advance Mock Tests", 0},
        {"Sectional Tests", started ? 12.5 : 0}, {"Area Tests", started ? 14 : 0},
    };
}

json counsellingSessions(int examId)
{
    if (examId != 1)
        return json::array();
    return json::array({
        {{"counselling_id", 301},
         {"meeting_id", "915 220 3301"},
         {"password", "cns301"},
         {"counseling_date", dateFromToday(2)},
         {"counseling_time", "19:30"},
         {"join_url", "https://meet.vantrel.example/j/9152203301"},
         {"group",
          {{"id", 4},
           {"title", "99+ percentile aspirants"},
           {"min_marks", 90},
           {"max_marks", 198},
           {"attempted_mocks", 1},
           {"status", "active"},
           {"exam_id", 1}}}},
    });
}

} // namespace

void registerLearningRoutes(Service& service)
{
    // Today's lectures and the Learn page's live lectures come from the same path.
    service.route("/upcoming_lectures", [](const Request& request, State& state) {
        const auto examId = examField(request);
        json lectures = json::array();
        if (tokenMatches(request, state) && examId == 1) {
            lectures.push_back(
                lecture(501, "Time, Speed and Distance", "Arithmetic", 31, 0, "18:00:00", "19:30:00", "course"));
            lectures.push_back(lecture(502, "Para Jumbles Workshop", "Verbal Ability", 32, 0, "20:00:00",
                                       "21:00:00", "open_for_all"));
            lectures.push_back(lecture(503, "Arrangements and Grids", "Logical Reasoning", 33, 1, "18:00:00",
                                       "19:30:00", "course"));
        }
        return Response::json(
            {{"success", true}, {"data", lectures}, {"access", 1}, {"course_access", examId == 1}});
    });
    service.route("/demo_lectures", [](const Request& request, State&) {
        const auto examId = examField(request);
        json demos = json::array();
        if (examId) {
            demos.push_back(demoVideo(601, "Percentages in 30 minutes", "Arithmetic", 13, -3));
            demos.push_back(demoVideo(602, "Reading Comprehension Strategy", "Reading Comprehension", 11, -5));
        }
        return Response::json({{"success", true}, {"data", demos}, {"access", 1}, {"course_access", false}});
    });
    service.route("/progress_report", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return Response::json({{"success", false}, {"message", "Invalid token"}});
        return Response::json({{"success", true}, {"progress", progress(examField(request).value_or(0))}});
    });
    // Joining a live lecture: known lectures of today open their meeting.
    service.route("/join_lecture", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return Response::json({{"success", false}, {"data", "Please sign in again to join the lecture."}});
        const int lecture = numberField(request, "lecture_id", 0);
        if (lecture < 501 || lecture > 503)
            return Response::json({{"success", false}, {"data", "This lecture is not live right now."}});
        return Response::json({{"success", true}, {"data", "Joined"}});
    });
    service.route("/exam_sections", [](const Request& request, State& state) {
        const auto examId = examField(request);
        if (!tokenMatches(request, state) || !examId)
            return Response::json(json::array());
        return Response::json(sections(*examId));
    });
    service.route("/counsellings", [](const Request& request, State& state) {
        if (!isKnownStudent(request, state))
            return Response::json({{"sessions", json::array()}});
        return Response::json(
            {{"sessions", counsellingSessions(examField(request, "exam_category_id").value_or(0))}});
    });
}

} // namespace devserver
