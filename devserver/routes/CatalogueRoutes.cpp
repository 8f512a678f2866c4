#include "Routes.h"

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

json sectionName(int section)
{
    switch (section) {
    case 11:
        return "Verbal Ability and Reading Comprehension";
    case 12:
        return "Data Interpretation and Logical Reasoning";
    case 13:
        return "Quantitative Ability";
    default:
        return "General";
    }
}

json sectionTests(int type, int examId, int section)
{
    const std::string exam = examId == 2 ? "XAT" : "CAT";
    json mocks = json::array();
    json subsections = json::array();
    const int base = examId * 1000 + type * 100;
    switch (type) {
    case 5:
        mocks.push_back(test(base + 1, examId, 5, 0, exam + " Full Mock 1", "2026-10-01", 1, "ended", 112, 97.4));
        mocks.push_back(test(base + 2, examId, 5, 0, exam + " Full Mock 2", "2026-10-15", 1, "started"));
        mocks.push_back(test(base + 3, examId, 5, 0, exam + " Full Mock 3", "2026-11-01", 0, "new"));
        mocks.push_back(test(base + 4, examId, 5, 0, exam + " Full Mock 4", "2027-01-10", 0, "new"));
        break;
    case 8:
        mocks.push_back(test(base + 1, examId, 8, 0, exam + " Advance Mock 1", "2026-10-20", 1, "new"));
        mocks.push_back(test(base + 2, examId, 8, 0, exam + " Advance Mock 2", "2026-12-01", 0, "new"));
        break;
    case 2:
        for (int i = 1; i <= 3; ++i) {
            mocks.push_back(test(base + section * 10 + i, examId, 2, section,
                                 sectionName(section).get<std::string>() + " Sectional " + std::to_string(i),
                                 "2026-10-0" + std::to_string(i), i == 1 ? 1 : 0, i == 1 ? "ended" : "new", 38,
                                 88.5));
        }
        break;
    case 1: {
        // Area tests come grouped: one array of tests per sub-section.
        const std::vector<std::string> areas = {"Arithmetic", "Algebra", "Geometry"};
        for (size_t a = 0; a < areas.size(); ++a) {
            subsections.push_back(
                {{"id", section * 10 + static_cast<int>(a) + 1}, {"sub_section_name", areas[a]}});
            json group = json::array();
            for (int i = 1; i <= 2; ++i) {
                group.push_back(test(base + section * 10 + static_cast<int>(a) * 2 + i, examId, 1, section,
                                     areas[a] + " Test " + std::to_string(i), "2026-09-15", i == 1 ? 1 : 0,
                                     "new"));
            }
            mocks.push_back(group);
        }
        break;
    }
    default:
        break;
    }
    return {{"mocks", mocks}, {"subsections", subsections}, {"course_access", examId == 1 ? 1 : 0}};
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
        return Response::json(
            sectionTests(numberField(request, "type", 5), *examId, numberField(request, "section", 11)));
    });
}

} // namespace devserver
