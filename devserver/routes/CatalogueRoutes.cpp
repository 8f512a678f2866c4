#include "Routes.h"

#include <cmath>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "RouteChecks.h"
#include "Service.h"
#include "TestResults.h"

// The test catalogue: the exams and the test lists of each series.
namespace devserver {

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

void markEnded(json& row, int student, const TestResult& result)
{
    row["is_end"] = 1;
    row["marks"] = result.marks();
    row["marks_per_minute"] = result.marksPerMinute();
    row["student_id"] = student;
    row["percentile"] = result.percentile;
    row["rank"] = result.rank;
    if (row.value("attempted_at", json()).is_null())
        row["attempted_at"] = "2026-11-20T10:15:00Z";
}

void markStarted(json& row, int student)
{
    row["is_end"] = 0;
    row["student_id"] = student;
    if (row.value("attempted_at", json()).is_null())
        row["attempted_at"] = "2026-11-20T10:15:00Z";
}

// One test as the catalogue lists it, as far as the student got with it
// before this run. An ended test shows its recorded result, the one its
// analysis shows.
json test(int id, int examId, int type, int section, const std::string& title, const std::string& date,
          int accessible, int student, bool withResult)
{
    const Progress progress = historyProgress(std::to_string(student), id);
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
        {"total_questions", questionCount(id)},
        {"total_marks", questionCount(id) * 3},
        {"correct_marks", 3},
        {"wrong_marks", 1},
        {"test_date", date},
        {"is_accessible", accessible},
        {"attempted_at", progress == Progress::New ? json() : json("2026-11-20T10:15:00Z")},
        {"status", "active"},
        {"calculator", 1},
        {"created_at", "2026-09-01T09:00:00Z"},
        {"updated_at", "2026-09-01T09:00:00Z"},
    };
    if (progress == Progress::Ended && withResult)
        markEnded(row, student, recordedResult(std::to_string(student), id));
    else if (progress == Progress::Ended)
        row["is_end"] = 1;
    else if (progress == Progress::Started)
        markStarted(row, student);
    return row;
}

std::string twoDigits(int number)
{
    return (number < 10 ? "0" : "") + std::to_string(number);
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
    int mockQuestions; // its share of a full mock's 66 questions
};

// The sections of an exam's series. CMAT has five, so its strip scrolls.
std::vector<Section> sectionsOf(int examId)
{
    if (examId == 5)
        return {{21, "Quantitative Techniques", {"Arithmetic", "Data Interpretation"}, 14},
                {22, "Logical Reasoning", {"Arrangements", "Series and Codes"}, 13},
                {23, "Language Comprehension", {"Reading Comprehension", "Vocabulary"}, 13},
                {24, "General Awareness", {"Current Affairs", "Static GK"}, 13},
                {25, "Innovation and Entrepreneurship", {"Start-up Basics", "Business Models"}, 13}};
    return {{11,
             "Verbal Ability and Reading Comprehension",
             {"Reading Comprehension", "Para Jumbles", "Para Summary"},
             24},
            {12, "Data Interpretation and Logical Reasoning", {"Data Interpretation", "Logical Reasoning"}, 20},
            {13, "Quantitative Ability", {"Arithmetic", "Algebra", "Geometry"}, 22}};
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

// Whose lists: a student of the demo sees their own history (ended and
// started tests) and, for CAT, the bought area tests; a new student sees
// every test not begun and only the free ones open.
struct Viewer
{
    int student = 0;
    bool history = false; // has the demo's bought course
    // Ended rows show their results; off where only the rows themselves are
    // wanted (a result reads its test's row).
    bool withResults = true;
};

json sectionTests(int type, int examId, int sectionId, const Viewer& viewer)
{
    const std::string exam = examName(examId);
    json mocks = json::array();
    json subsections = json::array();
    const int base = examId * 1000 + type * 100;
    // The demo student has bought the area tests of CAT; everything else is
    // open only where a test is free.
    const int courseAccess = viewer.history && examId == 1 && type == 1 ? 1 : 0;
    const auto add = [&](json& list, int id, int section, const std::string& title, const std::string& date,
                         int accessible) {
        list.push_back(
            test(id, examId, type, section, title, date, accessible, viewer.student, viewer.withResults));
    };
    switch (type) {
    case 5:
        add(mocks, base + 1, 0, exam + " Full Mock 1", "2026-10-01", 1);
        add(mocks, base + 2, 0, exam + " Full Mock 2", "2026-10-15", 1);
        add(mocks, base + 3, 0, exam + " Full Mock 3", "2026-11-01", 0);
        add(mocks, base + 4, 0, exam + " Full Mock 4", dayFromToday(30), 0);
        // The earlier series, a week apart from June on.
        for (int n = 1; n <= warmUpMocks(examId); ++n) {
            const int day = 7 * (n - 1);
            const std::string date = day < 30   ? "2026-06-" + twoDigits(1 + day)
                                     : day < 61 ? "2026-07-" + twoDigits(day - 29)
                                                : "2026-08-" + twoDigits(day - 60);
            add(mocks, base + 50 + n, 0, exam + " Warm-up Mock " + std::to_string(n), date, 1);
        }
        break;
    case 8:
        // Ended yesterday: its percentile waits for the 72 hours to pass.
        add(mocks, base + 1, 0, exam + " Advance Mock 1", dayFromToday(-1), 1);
        add(mocks, base + 2, 0, exam + " Advance Mock 2", "2026-10-20", 1);
        add(mocks, base + 3, 0, exam + " Advance Mock 3", dayFromToday(-2), 1);
        add(mocks, base + 4, 0, exam + " Advance Mock 4", dayFromToday(14), 0);
        break;
    case 2: {
        // Ids keep the type in the hundreds and the section in the tens.
        const auto section = sectionOf(examId, sectionId);
        const std::string name = section ? section->name : "General";
        const int first = base + (sectionId % 10) * 10;
        add(mocks, first + 1, sectionId, name + " Sectional 1", "2026-10-01", 1);
        add(mocks, first + 2, sectionId, name + " Sectional 2", "2026-10-08", 1);
        add(mocks, first + 3, sectionId, name + " Sectional 3", "2026-10-15", 1);
        add(mocks, first + 4, sectionId, name + " Sectional 4", "2026-11-05", 0);
        break;
    }
    case 1: {
        // Area tests come grouped: one array of tests per sub-section. Ids
        // keep the section in the tens; the areas share the units, three
        // tests each.
        const auto section = sectionOf(examId, sectionId);
        const std::vector<std::string> areas =
            section ? section->areas : std::vector<std::string>{"Arithmetic", "Algebra", "Geometry"};
        for (size_t a = 0; a < areas.size() && a < 3; ++a) {
            const int area = sectionId * 10 + static_cast<int>(a) + 1;
            const int first = base + (sectionId % 10) * 10 + static_cast<int>(a) * 3;
            subsections.push_back({{"id", area}, {"sub_section_name", areas[a]}});
            json group = json::array();
            add(group, first + 1, sectionId, areas[a] + " Test 1", "2026-09-15", 1);
            add(group, first + 2, sectionId, areas[a] + " Test 2", "2026-09-22", 0);
            add(group, first + 3, sectionId, areas[a] + " Test 3", "2026-09-29", 0);
            mocks.push_back(group);
        }
        break;
    }
    default:
        break;
    }
    return {{"mocks", mocks}, {"subsections", subsections}, {"course_access", courseAccess}};
}

// The tests the student started, paused or submitted in this run of the
// service: a paused one shows Resume, a submitted one its result, whatever
// the fixture row says.
void markAttempts(json& reply, const Viewer& viewer, const State& state)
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
    const std::string student = std::to_string(viewer.student);
    const auto mark = [&](json& row) {
        if (!row.is_object() || row.value("is_end", json()) == json(1))
            return;
        for (const auto& [key, attempt] : found->items()) {
            if (attempt.value("student_id", std::string()) != student || attempt.value("test_id", 0) != row["id"])
                continue;
            if (attempt.value("ended", false))
                markEnded(row, viewer.student, resultOfAttempt(attempt));
            else
                markStarted(row, viewer.student);
            if (row.value("is_end", json()) == json(1))
                return;
        }
    };
    // Area lists hold one array of tests per area.
    for (json& row : reply["mocks"]) {
        if (row.is_array()) {
            for (json& inner : row)
                mark(inner);
        } else {
            mark(row);
        }
    }
}

Viewer viewerOf(const Request& request, const State& state)
{
    return {numberField(request, "student_id", 0), hasDemoHistory(request, state)};
}

// The list row of a test, with its section and whether the list's course
// is bought; none for an id no list holds.
struct FoundRow
{
    json row;
    int section = 0;
    bool courseAccess = false;
};

std::optional<FoundRow> findRow(int testId, bool withCourse)
{
    const int examId = testId / 1000;
    const int type = testType(testId);
    if (examId < 1 || examId > static_cast<int>(exams().size()))
        return std::nullopt;
    std::vector<int> sections = {0};
    if (type == 1 || type == 2) {
        sections.clear();
        for (const Section& section : sectionsOf(examId)) {
            if (section.id % 10 == (testId % 100) / 10)
                sections.push_back(section.id);
        }
    } else if (type != 5 && type != 8) {
        return std::nullopt;
    }
    for (int section : sections) {
        const json list = sectionTests(type, examId, section, Viewer{0, withCourse, false});
        const bool courseAccess = list["course_access"] != 0;
        for (const json& entry : list["mocks"]) {
            for (const json& row : entry.is_array() ? entry : json::array({entry})) {
                if (row["id"] == testId)
                    return FoundRow{row, section, courseAccess};
            }
        }
    }
    return std::nullopt;
}

std::vector<PlannedSection> mockSectionsOf(int examId, int minutes)
{
    std::vector<PlannedSection> planned;
    const std::vector<Section> sections = sectionsOf(examId);
    int first = 1;
    for (const Section& section : sections) {
        planned.push_back({section.id, section.name, section.mockQuestions, first,
                           minutes / static_cast<int>(sections.size()), section.areas});
        first += section.mockQuestions;
    }
    return planned;
}

// A plan for an id that nothing lists, made from the id alone.
TestPlan madeUpPlan(int testId)
{
    TestPlan plan;
    plan.id = testId;
    plan.type = testType(testId);
    plan.examId = testId / 1000 >= 1 && testId / 1000 <= 5 ? testId / 1000 : 1;
    plan.title = "Test " + std::to_string(testId);
    plan.questions = questionCount(testId);
    if (isFullMock(testId)) {
        plan.minutes = 120;
        plan.sections = mockSectionsOf(1, plan.minutes);
        return plan;
    }
    plan.minutes = plan.type == 6 || plan.type == 7 ? 0 : 40;
    const int sectionId = 10 + (testId % 100) / 10;
    const auto section = sectionOf(1, sectionId >= 11 && sectionId <= 13 ? sectionId : 11);
    plan.sections.push_back({section->id, section->name, plan.questions, 1, plan.minutes, section->areas});
    return plan;
}

} // namespace

std::optional<ListedTest> listedTest(int testId, bool withCourse)
{
    const auto found = findRow(testId, withCourse);
    if (!found)
        return std::nullopt;
    return ListedTest{found->courseAccess || found->row["is_accessible"] != 0, found->row["test_date"]};
}

std::vector<std::string> sectionAreas(int sectionId)
{
    for (int examId : {1, 5}) {
        if (const auto section = sectionOf(examId, sectionId))
            return section->areas;
    }
    return {};
}

TestPlan testPlan(int testId)
{
    if (const auto topicTest = conceptTestOf(testId)) {
        TestPlan plan = madeUpPlan(testId);
        plan.title = topicTest->title;
        const auto section = sectionOf(1, topicTest->sectionId);
        if (section)
            plan.sections = {{section->id, section->name, plan.questions, 1, 0, {topicTest->topic}}};
        return plan;
    }
    const int examId = testId / 1000;
    const auto found = findRow(testId, true);
    if (!found)
        return madeUpPlan(testId);
    const json& row = found->row;
    TestPlan plan;
    plan.id = testId;
    plan.type = testType(testId);
    plan.examId = examId;
    plan.title = row["mock_title"].get<std::string>();
    plan.minutes = std::stoi(row["mock_duration"].get<std::string>());
    plan.questions = row["total_questions"].get<int>();
    if (isFullMock(testId)) {
        plan.sections = mockSectionsOf(examId, plan.minutes);
        return plan;
    }
    const auto section = sectionOf(examId, found->section);
    std::vector<std::string> areas = section ? section->areas : std::vector<std::string>{};
    if (plan.type == 1) {
        // An area test asks about its own area only.
        const int area = ((testId % 10) - 1) / 3;
        if (area >= 0 && area < static_cast<int>(areas.size()))
            areas = {areas[static_cast<std::size_t>(area)]};
    }
    plan.sections.push_back(
        {found->section, section ? section->name : "General", plan.questions, 1, plan.minutes, areas});
    return plan;
}

double endedShare(const State& state, int student, bool history, int examId, int type)
{
    std::vector<int> sections{0};
    if (type == 2 || type == 1) {
        sections.clear();
        for (const Section& section : sectionsOf(examId))
            sections.push_back(section.id);
    }
    int listed = 0;
    int ended = 0;
    const auto count = [&](const json& row) {
        ++listed;
        if (row.value("is_end", json()) == json(1))
            ++ended;
    };
    const Viewer viewer{student, history, false};
    for (const int section : sections) {
        json reply = sectionTests(type, examId, section, viewer);
        markAttempts(reply, viewer, state);
        for (const json& row : reply["mocks"]) {
            if (!row.is_array()) {
                count(row);
                continue;
            }
            for (const json& inner : row)
                count(inner);
        }
    }
    return listed == 0 ? 0.0 : std::round(ended * 1000.0 / listed) / 10.0;
}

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
        const Viewer viewer = viewerOf(request, state);
        json reply =
            sectionTests(numberField(request, "type", 5), *examId, numberField(request, "section", 11), viewer);
        markAttempts(reply, viewer, state);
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
