#include "Routes.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "RouteChecks.h"
#include "Service.h"

// The test catalogue: the exams and the test lists of each series.
namespace devserver {

namespace {

using json = nlohmann::ordered_json;

json exams()
{
    return json::array({
        {{"id", 1}, {"exam_category_name", "CAT"}},
        {{"id", 2}, {"exam_category_name", "XAT"}},
        {{"id", 3}, {"exam_category_name", "SNAP"}},
        {{"id", 4}, {"exam_category_name", "NMAT"}},
        {{"id", 5}, {"exam_category_name", "CMAT"}},
    });
}

// One test as the catalogue lists it; state is "ended", "started" or "new".
json test(int id, int examId, int type, int section, const std::string& title, const std::string& date,
          int accessible, const std::string& state, int marks = 0, double percentile = 0)
{
    json row = {
        {"id", id},
        {"is_deleted", false},
        {"examcategory_id", examId},
        {"exam_master_id", 1},
        {"mock_title", title},
        {"section_id", section},
        {"sub_section_id", nullptr},
        {"mock_type", type},
        {"mock_level", type == 8 ? "advance" : "moderate"},
        {"mock_duration", type == 5 || type == 8 ? "120" : "40"},
        {"negative_marks", "1"},
        {"question_ids", "[]"},
        {"total_questions", type == 5 || type == 8 ? 66 : 22},
        {"total_marks", type == 5 || type == 8 ? 198 : 66},
        {"correct_marks", 3},
        {"wrong_marks", 1},
        {"test_date", date},
        {"is_accessible", accessible},
        {"attempted_at", state == "new" ? json() : json("2026-11-20T10:15:00Z")},
        {"status", "active"},
        {"calculator", 1},
        {"created_at", "2026-09-01T09:00:00Z"},
        {"updated_at", "2026-09-01T09:00:00Z"},
    };
    if (state == "ended") {
        row["is_end"] = 1;
        row["marks"] = marks;
        row["marks_per_minute"] = marks / 120.0;
        row["student_id"] = 101;
        row["percentile"] = percentile;
        row["rank"] = 42;
    } else if (state == "started") {
        row["is_end"] = 0;
        row["student_id"] = 101;
    }
    return row;
}

// A day counted from today, as "yyyy-MM-dd": the demo always holds tests
// released within the last 72 hours and tests released long before.
std::string dayFromToday(int days)
{
    const std::time_t when = std::time(nullptr) + static_cast<std::time_t>(days) * 24 * 3600;
    std::tm local{};
    localtime_r(&when, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::string examName(int examId)
{
    for (const auto& exam : exams()) {
        if (exam["id"] == examId)
            return exam["exam_category_name"].get<std::string>();
    }
    return "CAT";
}

struct Section
{
    int id;
    std::string name;
    std::vector<std::string> areas;
};

// The sections of an exam's series. CMAT has five, so its strip scrolls.
std::vector<Section> sectionsOf(int examId)
{
    if (examId == 5)
        return {{21, "Quantitative Techniques", {"Arithmetic", "Data Interpretation"}},
                {22, "Logical Reasoning", {"Arrangements", "Series and Codes"}},
                {23, "Language Comprehension", {"Reading Comprehension", "Vocabulary"}},
                {24, "General Awareness", {"Current Affairs", "Static GK"}},
                {25, "Innovation and Entrepreneurship", {"Start-up Basics", "Business Models"}}};
    return {{11,
             "Verbal Ability and Reading Comprehension",
             {"Reading Comprehension", "Para Jumbles", "Para Summary"}},
            {12, "Data Interpretation and Logical Reasoning", {"Data Interpretation", "Logical Reasoning"}},
            {13, "Quantitative Ability", {"Arithmetic", "Algebra", "Geometry"}}};
}

std::optional<Section> sectionOf(int examId, int id)
{
    for (const Section& section : sectionsOf(examId)) {
        if (section.id == id)
            return section;
    }
    return std::nullopt;
}

json mockSections(int mockType, int examId)
{
    json sections = json::array();
    int order = 1;
    for (const Section& section : sectionsOf(examId)) {
        sections.push_back({
            {"id", section.id},
            {"is_deleted", false},
            {"section_name", section.name},
            {"display_order", std::to_string(order++)},
            {"status", "active"},
            {"created_at", "2026-08-01T09:00:00Z"},
            {"updated_at", "2026-08-01T09:00:00Z"},
            {"total_tests", mockType == 1 ? static_cast<int>(section.areas.size()) * 3 : 4},
        });
    }
    return {{"mocks", sections}};
}

json sectionTests(int type, int examId, int sectionId)
{
    const std::string exam = examName(examId);
    json mocks = json::array();
    json subsections = json::array();
    const int base = examId * 1000 + type * 100;
    // The demo student has bought the area tests of CAT; everything else is
    // open only where a test is free.
    const int courseAccess = examId == 1 && type == 1 ? 1 : 0;
    switch (type) {
    case 5:
        mocks.push_back(test(base + 1, examId, 5, 0, exam + " Full Mock 1", "2026-10-01", 1, "ended", 112, 97.4));
        mocks.push_back(test(base + 2, examId, 5, 0, exam + " Full Mock 2", "2026-10-15", 1, "started"));
        mocks.push_back(test(base + 3, examId, 5, 0, exam + " Full Mock 3", "2026-11-01", 0, "new"));
        mocks.push_back(test(base + 4, examId, 5, 0, exam + " Full Mock 4", dayFromToday(30), 0, "new"));
        break;
    case 8:
        // Ended yesterday: its percentile waits for the 72 hours to pass.
        mocks.push_back(
            test(base + 1, examId, 8, 0, exam + " Advance Mock 1", dayFromToday(-1), 1, "ended", 86, 91.25));
        mocks.push_back(
            test(base + 2, examId, 8, 0, exam + " Advance Mock 2", "2026-10-20", 1, "ended", 74, 88.6));
        mocks.push_back(test(base + 3, examId, 8, 0, exam + " Advance Mock 3", dayFromToday(-2), 1, "new"));
        mocks.push_back(test(base + 4, examId, 8, 0, exam + " Advance Mock 4", dayFromToday(14), 0, "new"));
        break;
    case 2: {
        const auto section = sectionOf(examId, sectionId);
        const std::string name = section ? section->name : "General";
        mocks.push_back(test(base + sectionId * 10 + 1, examId, 2, sectionId, name + " Sectional 1", "2026-10-01",
                             1, "ended", 38, 88.5));
        mocks.push_back(test(base + sectionId * 10 + 2, examId, 2, sectionId, name + " Sectional 2", "2026-10-08",
                             1, "started"));
        mocks.push_back(
            test(base + sectionId * 10 + 3, examId, 2, sectionId, name + " Sectional 3", "2026-10-15", 1, "new"));
        mocks.push_back(
            test(base + sectionId * 10 + 4, examId, 2, sectionId, name + " Sectional 4", "2026-11-05", 0, "new"));
        break;
    }
    case 1: {
        // Area tests come grouped: one array of tests per sub-section.
        const auto section = sectionOf(examId, sectionId);
        const std::vector<std::string> areas =
            section ? section->areas : std::vector<std::string>{"Arithmetic", "Algebra", "Geometry"};
        for (size_t a = 0; a < areas.size(); ++a) {
            const int area = sectionId * 10 + static_cast<int>(a) + 1;
            subsections.push_back({{"id", area}, {"sub_section_name", areas[a]}});
            json group = json::array();
            group.push_back(test(base + area * 10 + 1, examId, 1, sectionId, areas[a] + " Test 1", "2026-09-15", 1,
                                 "ended", 18, 80.0));
            group.push_back(test(base + area * 10 + 2, examId, 1, sectionId, areas[a] + " Test 2", "2026-09-22", 0,
                                 "started"));
            group.push_back(
                test(base + area * 10 + 3, examId, 1, sectionId, areas[a] + " Test 3", "2026-09-29", 0, "new"));
            mocks.push_back(group);
        }
        break;
    }
    default:
        break;
    }
    return {{"mocks", mocks}, {"subsections", subsections}, {"course_access", courseAccess}};
}

// A test the student started or paused in this run of the service shows
// Resume in its list, whatever the fixture row says.
void markOpenAttempts(json& reply, const std::string& student, State& state)
{
    // Read without adding keys: the engine routes set up their own part of
    // the state the first time a test starts.
    const json& data = state.data;
    const auto engine = data.find("engine");
    if (engine == data.end() || !engine->is_object() || !reply.contains("mocks"))
        return;
    const auto found = engine->find("attempts");
    if (found == engine->end() || !found->is_object())
        return;
    const json& attempts = *found;
    for (json& row : reply["mocks"]) {
        for (const auto& [key, attempt] : attempts.items()) {
            if (attempt.value("student_id", std::string()) == student &&
                attempt.value("test_id", 0) == row["id"] && !attempt.value("ended", false) &&
                row.value("is_end", json()) != json(1)) {
                row["is_end"] = 0;
                row["student_id"] = std::atoi(student.c_str());
                row["attempted_at"] = "2026-11-20T10:15:00Z";
            }
        }
    }
}

} // namespace

void registerCatalogueRoutes(Service& service)
{
    service.route("/getExam", [](const Request& request, State& state) {
        if (!tokenMatches(request, state))
            return Response::json({{"status", "failed"}, {"message", "Invalid token"}});
        return Response::json(exams());
    });
    service.route("/section-tests", [](const Request& request, State& state) {
        const auto examId = examField(request);
        if (!isKnownStudent(request, state) || !examId)
            return Response::json(
                {{"mocks", json::array()}, {"subsections", json::array()}, {"course_access", 0}});
        json reply = sectionTests(numberField(request, "type", 5), *examId, numberField(request, "section", 11));
        markOpenAttempts(reply, request.field("student_id").value_or("0"), state);
        return Response::json(reply);
    });
    // The sections of a series; the service asks for no identity here.
    service.route("/mock-section", [](const Request& request, State&) {
        const auto examId = examField(request);
        const int mockType = numberField(request, "mock_type", 0);
        if (!examId || (mockType != 1 && mockType != 2))
            return Response::json({{"mocks", json::array()}});
        return Response::json(mockSections(mockType, *examId));
    });
}

} // namespace devserver
