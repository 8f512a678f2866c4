#include "Routes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "DemoVideo.h"
#include "RouteChecks.h"
#include "Service.h"
#include "TestResults.h"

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

// The sections of an exam's syllabus: the three that the test lists of CAT,
// XAT, SNAP and NMAT hold, so that a section is the same one in Learn, in
// Test and in My Prep's filter. CMAT's test lists keep five of their own.
json sections(int /*examId*/)
{
    return json::array({{{"id", 11}, {"section_name", "Verbal Ability and Reading Comprehension"}},
                        {{"id", 12}, {"section_name", "Data Interpretation and Logical Reasoning"}},
                        {{"id", 13}, {"section_name", "Quantitative Ability"}}});
}

json demoVideo(int id, const std::string& title, const std::string& topic, int section, int day,
               const std::string& video)
{
    return {
        {"id", id},
        {"topic", topic},
        {"is_deleted", false},
        {"title", title},
        {"url", nullptr},
        {"lecture_type", "demo"},
        {"videos", video},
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

// Past lectures of several days: two of one day apart in the list, one
// without a start time, one without a recording.
json pastLectures(const std::string& video)
{
    json list = json::array();
    auto add = [&](int id, const std::string& title, int day, const char* start, bool withVideo) {
        json item = lecture(id, title, "Arithmetic", 31, day, start ? start : "", "", "course");
        if (!start)
            item.erase("start_time");
        item["end_time"] = nullptr;
        item["videos"] = withVideo ? json(video) : json(nullptr);
        list.push_back(item);
    };
    add(401, "Averages and Alligations", -1, "18:00:00", true);
    add(402, "Critical Reasoning Basics", -2, "19:00:00", true);
    add(403, "Ratio and Proportion Drill", -1, "20:30:00", true);
    add(404, "Inference Questions", -3, nullptr, true);
    add(405, "Number Systems Recap", -3, "17:00:00", false);
    return list;
}

// The topics of each section of the syllabus; a topic's id is its
// section's id times ten plus its place (131: the first of section 13).
const std::map<int, std::vector<std::string>>& topicNames()
{
    static const std::map<int, std::vector<std::string>> names{
        {11, {"Reading Comprehension", "Para Jumbles", "Para Summary", "Odd Sentence Out"}},
        {12, {"Arrangements", "Bar and Line Charts", "Games and Tournaments"}},
        {13, {"Percentages", "Time, Speed and Distance", "Number Systems", "Geometry", "Algebra"}},
    };
    return names;
}

json topics(int sectionId)
{
    const auto& names = topicNames();
    json list = json::array();
    const auto found = names.find(sectionId);
    if (found == names.end())
        return list;
    int order = 1;
    for (const std::string& name : found->second) {
        list.push_back({{"id", sectionId * 10 + order},
                        {"is_deleted", false},
                        {"section_id", sectionId},
                        {"sub_section_id", sectionId * 100 + order},
                        {"topic_name", name},
                        {"display_order", std::to_string(order)},
                        {"status", "active"},
                        {"created_at", "2026-08-01T09:00:00Z"},
                        {"updated_at", "2026-08-01T09:00:00Z"}});
        ++order;
    }
    return list;
}

bool isBound(const State& state, const Request& request)
{
    const auto student = request.field("student_id").value_or("");
    const auto& bound = state.data.find("lectureDevices");
    return bound != state.data.end() && bound->contains(student);
}

// How far the student got with a concept test: "ended", "started" or "new".
// The demo student's history has ended the first basic test of every topic
// and begun the second; a test started or submitted in this run counts too.
std::string conceptState(int testId, const Request& request, const State& state)
{
    const std::string student = request.field("student_id").value_or("");
    const Progress before = historyProgress(student, testId);
    std::string progress = before == Progress::Ended ? "ended" : before == Progress::Started ? "started" : "new";
    const auto engine = state.data.find("engine");
    if (progress == "ended" || engine == state.data.end() || !engine->contains("attempts"))
        return progress;
    for (const auto& [key, attempt] : (*engine)["attempts"].items()) {
        if (attempt.value("student_id", std::string()) != student || attempt.value("test_id", 0) != testId)
            continue;
        if (attempt.value("ended", false))
            return "ended";
        progress = "started";
    }
    return progress;
}

// A topic's concept tests: two basic ones (n 1 and 2) and an advanced one
// (n 5), named with their topic so that an analysis or a My Prep question
// says which topic's test it comes from.
std::string conceptTitle(const std::string& topic, int n)
{
    return topic + ": " +
           (n == 5 ? std::string("Advanced concept test") : "Basic concept test " + std::to_string(n));
}

json conceptTest(int id, const std::string& title, int day, const Request& request, const State& state)
{
    const std::string progress = conceptState(id, request, state);
    json row = {{"id", id},
                {"mock_title", title},
                {"total_questions", questionCount(id)},
                {"total_marks", questionCount(id) * 3},
                {"test_date", dateFromToday(day)}};
    if (progress != "new")
        row["is_end"] = progress == "ended" ? 1 : 0;
    row["percentile"] = progress == "ended"
                            ? json(resultOf(state, request.field("student_id").value_or(""), id).percentile)
                            : json(nullptr);
    return row;
}

// Whether a student of the demo watched a topic's foundation video or
// recorded class (n: the first or the second) before this run: the demo
// student the first class and the first video of every topic, and both
// videos of the Quantitative Ability topics (section 13); the second student
// only the first class and both videos of the Quantitative Ability topics. A
// student who signed up in this run watched nothing before it.
bool watchedBefore(const Request& request, const State& state, int topicId, bool foundation, int n)
{
    if (!hasDemoHistory(request, state))
        return false;
    const bool quantitative = topicId / 10 == 13;
    const std::string student = request.field("student_id").value_or("");
    if (student == "101")
        return n == 1 || (foundation && quantitative);
    if (student == "102")
        return quantitative && (n == 1 || foundation);
    return false;
}

// The ids the watch reports name: a topic's foundation videos and its recorded classes.
int foundationVideoId(int topicId, int n)
{
    return topicId * 10 + n;
}

int recordedClassId(int topicId, int n)
{
    return topicId * 100 + n;
}

// The seconds of a lecture or video the student has watched: what the watch
// reports of this run said, and half an hour for one watched before it.
int watchedSeconds(int lectureId, bool watchedBefore, const Request& request, const State& state)
{
    int seconds = watchedBefore ? 1800 : 0;
    const auto watches = state.data.find(kLectureWatchesKey);
    const std::string student = request.field("student_id").value_or("");
    if (watches != state.data.end() && watches->contains(student) &&
        (*watches)[student].contains(std::to_string(lectureId)))
        seconds = std::max(seconds, (*watches)[student][std::to_string(lectureId)].get<int>());
    return seconds;
}

// The progress report: a percentage per label, as the progress card reads
// it. Each row is the share of the exam's own the student has seen to the
// end or watched, before this run or in it: the foundation videos and the
// recorded classes of the exam's syllabus (as its topics list them), and
// each kind of test of its lists.
json progress(const Request& request, const State& state, int examId)
{
    const bool history = hasDemoHistory(request, state);
    const int student = numberField(request, "student_id", 0);
    const auto percent = [](double share) {
        return share == std::floor(share) ? json(static_cast<int>(share)) : json(share);
    };
    const auto tests = [&](int type) { return percent(endedShare(state, student, history, examId, type)); };
    const auto watched = [&](bool foundation) {
        int listed = 0;
        int seen = 0;
        for (const json& section : examId > 0 ? sections(examId) : json::array()) {
            const auto topics = topicNames().find(section["id"].get<int>());
            if (topics == topicNames().end())
                continue;
            for (std::size_t place = 1; place <= topics->second.size(); ++place) {
                const int topicId = section["id"].get<int>() * 10 + static_cast<int>(place);
                for (int n = 1; n <= 2; ++n) {
                    ++listed;
                    const int id = foundation ? foundationVideoId(topicId, n) : recordedClassId(topicId, n);
                    if (watchedSeconds(id, watchedBefore(request, state, topicId, foundation, n), request, state) >
                        0)
                        ++seen;
                }
            }
        }
        return percent(listed == 0 ? 0.0 : std::round(seen * 1000.0 / listed) / 10.0);
    };
    return {
        {"Foundation Videos", watched(true)}, {"Lectures", watched(false)},  {"Full Mock Tests", tests(5)},
        {"Advance Mock Tests", tests(8)},     {"Sectional Tests", tests(2)}, {"Area Tests", tests(1)},
    };
}

// One topic's videos, recorded lectures and tests; the access values follow
// whether the student bound lecture viewing to a device. A basic test's
// Continue asks the student to watch the topic's last recorded class first,
// so "accesses" lists the student's own viewing of each class.
json topicData(int topicId, const std::string& media, bool courseAccess, const Request& request,
               const State& state)
{
    const auto known = conceptTestOf(topicId * 1000 + 601);
    const std::string topic = known ? known->topic : "Topic " + std::to_string(topicId);
    json foundation = json::array({
        {{"id", foundationVideoId(topicId, 1)},
         {"topic_id", topicId},
         {"video_title", "Foundations: key ideas"},
         {"video_file", demoVideoName()},
         {"created_at", "2026-08-01T09:00:00Z"},
         {"video_duration", 12},
         {"updated_at", "2026-08-01T09:00:00Z"}},
        {{"id", foundationVideoId(topicId, 2)},
         {"topic_id", topicId},
         {"video_title", "Foundations: worked examples"},
         {"video_file", demoVideoName()},
         {"created_at", "2026-08-01T09:00:00Z"},
         {"video_duration", 18},
         {"updated_at", "2026-08-01T09:00:00Z"}},
    });
    json recorded = json::array();
    for (int i = 1; i <= 2; ++i) {
        json item = lecture(recordedClassId(topicId, i),
                            i == 1 ? "Recorded class: concepts" : "Recorded class: practice set", topic, topicId,
                            -7 * i, "18:00:00", "19:30:00", "course");
        item.erase("meeting_id");
        item.erase("password");
        item["videos"] = media + "/" + demoVideoName();
        item["video_duration"] = 45 + 15 * i;
        const int seconds = watchedSeconds(recordedClassId(topicId, i),
                                           watchedBefore(request, state, topicId, false, i), request, state);
        item["accesses"] =
            seconds > 0
                ? json::array({{{"student_id", numberField(request, "student_id", 0)}, {"seconds", seconds}}})
                : json::array();
        recorded.push_back(item);
    }
    const int tests = topicId * 1000 + 600;
    return {
        {"success", true},
        {"message", ""},
        {"bmocks", json::array({conceptTest(tests + 1, conceptTitle(topic, 1), -10, request, state),
                                conceptTest(tests + 2, conceptTitle(topic, 2), -1, request, state)})},
        {"amocks", json::array({conceptTest(tests + 5, conceptTitle(topic, 5), 3, request, state)})},
        {"foundation_videos", foundation},
        {"data", recorded},
        {"access", isBound(state, request) ? 1 : 0},
        {"course_access", courseAccess},
    };
}

} // namespace

std::optional<ConceptTest> conceptTestOf(int testId)
{
    const int n = testId % 100;
    const int topic = testId / 1000;
    if ((testId / 100) % 10 != 6 || (n != 1 && n != 2 && n != 5))
        return std::nullopt;
    const auto found = topicNames().find(topic / 10);
    const std::size_t place = static_cast<std::size_t>(topic % 10);
    if (found == topicNames().end() || place < 1 || place > found->second.size())
        return std::nullopt;
    const std::string& name = found->second[place - 1];
    return ConceptTest{conceptTitle(name, n), name, topic / 10};
}

bool syllabusHolds(int examId, int sectionId)
{
    for (const json& section : sections(examId))
        if (section["id"] == sectionId)
            return true;
    return false;
}

bool isTestOfExam(int testId, int examId)
{
    if (const auto topicTest = conceptTestOf(testId))
        return syllabusHolds(examId, topicTest->sectionId);
    return testPlan(testId).examId == examId;
}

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
        } else if (tokenMatches(request, state) && examId) {
            // The student has no course for the other exams: this lecture is
            // for course students, so JOIN leads to the course page instead.
            lectures.push_back(
                lecture(504, "Algebra Booster", "Quantitative Ability", 34, 0, "19:00:00", "20:00:00", "course"));
        }
        // The course is the demo's; a new student has bought none.
        return Response::json({{"success", true},
                               {"data", lectures},
                               {"access", 1},
                               {"course_access", examId == 1 && hasDemoHistory(request, state)}});
    });
    service.route("/demo_lectures", [&service](const Request& request, State&) {
        const auto examId = examField(request);
        json demos = json::array();
        if (examId) {
            const std::string video = demoVideoUrl(service);
            demos.push_back(demoVideo(601, "Percentages in 30 minutes", "Arithmetic", 13, -3, video));
            demos.push_back(
                demoVideo(602, "Reading Comprehension Strategy", "Reading Comprehension", 11, -5, video));
        }
        return Response::json({{"success", true}, {"data", demos}, {"access", 1}, {"course_access", false}});
    });
    service.route("/progress_report", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return Response::json({{"success", false}, {"message", "Invalid token"}});
        noteChosenExam(request, state);
        return Response::json(
            {{"success", true}, {"progress", progress(request, state, examField(request).value_or(0))}});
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
    service.route("/past_lectures", [&service](const Request& request, State& state) {
        const auto examId = examField(request);
        if (!tokenMatches(request, state) || examId != 1)
            return Response::json({{"success", true},
                                   {"data", json::array()},
                                   {"access", 0},
                                   {"course_access", false},
                                   {"message", ""}});
        const bool bound = isBound(state, request);
        return Response::json({{"success", true},
                               {"data", pastLectures(service.mediaUrl() + "/" + demoVideoName())},
                               {"access", bound ? 1 : 0},
                               {"course_access", hasDemoHistory(request, state)},
                               {"message", ""}});
    });
    service.route("/section_topics", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return Response::json(json::array());
        return Response::json(topics(numberField(request, "section_id", 0)));
    });
    service.route("/topic_data", [&service](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return Response::json({{"success", false}, {"message", "Please sign in again."}});
        const int topicId = numberField(request, "topic_id", 0);
        const bool courseAccess = examField(request) == 1 && hasDemoHistory(request, state);
        return Response::json(topicData(topicId, service.mediaUrl(), courseAccess, request, state));
    });
    // Binding lecture viewing to the device the request names.
    service.route("/access-lecture", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return Response::json({{"success", false}, {"data", "Please sign in again."}});
        const auto device = request.field("device_id").value_or("");
        if (device.empty())
            return Response::json({{"success", false}, {"data", "This device could not be identified."}});
        state.data["lectureDevices"][*request.field("student_id")] = device;
        return Response::json({{"success", true}, {"data", "Lectures are now bound to this device."}});
    });
    service.route("/exam_sections", [](const Request& request, State& state) {
        const auto examId = examField(request);
        if (!tokenMatches(request, state) || !examId)
            return Response::json(json::array());
        noteChosenExam(request, state);
        return Response::json(sections(*examId));
    });
    service.route("/counsellings", [](const Request& request, State& state) {
        // The sessions are for students with analysed mocks; a new student has none.
        if (!hasDemoHistory(request, state))
            return Response::json({{"sessions", json::array()}});
        return Response::json(
            {{"sessions", counsellingSessions(examField(request, "exam_category_id").value_or(0))}});
    });
}

} // namespace devserver
