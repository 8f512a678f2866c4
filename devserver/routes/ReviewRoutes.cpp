#include "DemoVideo.h"
#include "Routes.h"

#include "RouteChecks.h"
#include "Service.h"

// The solutions review: the questions of an ended test with the student's
// answers, the section rows of its statistics, and the question bookmark.
namespace devserver {

namespace {

using json = nlohmann::ordered_json;

const char* sectionTitle(int section)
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

// Test ids of the catalogue read exam * 1000 + type * 100 + n.
int typeOf(int testId)
{
    return (testId % 1000) / 100;
}

bool hasSections(int testId)
{
    const int type = typeOf(testId);
    return type == 5 || type == 8;
}

std::vector<int> sectionsOf(int testId)
{
    if (hasSections(testId))
        return {11, 12, 13};
    const int section = (testId % 100) / 10;
    return {section >= 1 && section <= 3 ? 10 + section : 13};
}

const char* kPassage = "<p><b>Passage.</b> Cities that planned their transit early grew along their rail lines; "
                       "those that did not sprawled along their highways. The author argues that the difference "
                       "lies less in money than in <i>timing</i>.</p>"
                       "<style>p { color: red; }</style>";

bool isSaved(const State& state, long long questionId)
{
    const auto review = state.data.find("review");
    if (review == state.data.end())
        return false;
    const auto saved = review->find("saved");
    return saved != review->end() && saved->contains(std::to_string(questionId)) &&
           (*saved)[std::to_string(questionId)].get<int>() == 1;
}

// One question of section s, number n (counted from 0) within its section.
json question(const State& state, const std::string& media, int testId, int section, int n, int order)
{
    const long long id = static_cast<long long>(testId) * 100 + order;
    const bool oneliner = section == 13 && n % 3 == 2;
    const bool passage = section == 11 && n < 3;
    // Outcomes cycle: right, wrong, unanswered, right.
    const int outcome = order % 4;
    const bool answered = outcome != 2;
    const bool right = outcome == 0 || outcome == 3;
    const int correct = 1 + order % 4;
    std::string answer;
    std::string correctText;
    if (oneliner) {
        correctText = std::to_string(12 + order);
        answer = !answered ? "" : right ? correctText : std::to_string(10 + order);
    } else {
        correctText = std::to_string(correct);
        answer = !answered ? "null" : right ? correctText : std::to_string(correct % 4 + 1);
    }
    json options = json::array();
    if (!oneliner) {
        for (int i = 1; i <= 4; ++i)
            options.push_back("<p>Option " + std::string(1, static_cast<char>('A' + i - 1)) + ": value " +
                              std::to_string(order * 3 + i) + "</p>");
    }
    const std::string text =
        oneliner
            ? "<p>A train covers " + std::to_string(60 + order) +
                  " km in one hour. How many kilometres does it cover in 12 minutes? Type the whole number.</p>"
        : passage ? "<p>Which of the following best states the main point of the passage? (Question " +
                        std::to_string(order) + ")</p>"
                  : "<p>Question " + std::to_string(order) + " of " + sectionTitle(section) +
                        ": choose the option that completes the pattern <b>2, 6, 12, 20, ?</b></p>";
    json row = {
        {"question__id", id},
        {"display_order", order},
        {"question__section__section_name", sectionTitle(section)},
        {"question__sub_section__sub_section_name", section == 13 ? "Arithmetic" : "Reading"},
        {"question__topic__topic_name", section == 13 ? "Speed and distance" : "Main idea"},
        {"question__explanation_video", n % 2 == 0 ? media + "/" + devserver::demoVideoName() : ""},
        {"question__question", text},
        {"question__paragraph", passage ? json(kPassage) : json(nullptr)},
        {"question__explanation",
         "<p><b>Solution.</b> Work through the figures step by step: the differences grow "
         "by two each time, so the next term is <b>30</b>.</p><script>alert(1)</script>"},
        {"question__marks", 3},
        {"question__negative_marks", oneliner ? 0 : 1},
        {"question__correct_answer", correctText},
        {"question__options", options.dump()},
        {"question__difficulty_level", n % 2 ? "moderate" : "easy"},
        {"question__question_type", oneliner ? "oneliner" : "mcq"},
        {"answer", answer.empty() ? json(nullptr) : json(answer)},
        {"bookmarked", order % 5 == 0 ? 1 : 0},
        {"right", right ? 1 : 0},
        {"attempted", answered ? 1 : 0},
        {"saved", isSaved(state, id) ? 1 : 0},
        {"total_attempted", 180 + order},
        {"correct_attempts", 95 + order},
        {"total_students", 240},
        {"toppers_attempted", 10},
        {"toppers_correct", 9},
        {"total_toppers", 10},
        // The figures come as numbers or as texts that hold numbers.
        {"student_time_taken", answered ? json(45 + order * 7) : json("0")},
        {"toppers_time_taken_total", 640},
        {"total_time_taken", 11000},
        {"overall_attempt_percentage", order % 3 == 0 ? json("75.6") : json(62.5 + order)},
        {"overall_accuracy_percentage", 45},
        {"overall_time_taken_avg", order % 2 ? json("75.6") : json(92.2)},
        {"toppers_attempt_percentage", 100},
        {"toppers_accuracy_percentage", order % 4 == 0 ? json("") : json(88.9)},
        {"toppers_time_taken_avg", 64},
    };
    return row;
}

json review(const State& state, const std::string& media, int testId, int sectionFilter, int studentId)
{
    json questions = json::array();
    const int perSection = hasSections(testId) ? 6 : 8;
    int order = 0;
    int right = 0;
    int wrong = 0;
    int skipped = 0;
    for (int section : sectionsOf(testId)) {
        for (int n = 0; n < perSection; ++n) {
            ++order;
            if (sectionFilter > 0 && sectionFilter != section)
                continue;
            json row = question(state, media, testId, section, n, order);
            if (row["attempted"] == 0)
                ++skipped;
            else if (row["right"] == 1)
                ++right;
            else
                ++wrong;
            questions.push_back(std::move(row));
        }
    }
    const int total = right + wrong + skipped;
    json result = {
        {"id", testId * 10 + 1},
        {"is_deleted", false},
        {"series_id", typeOf(testId)},
        {"mock_test_id", testId},
        {"student_id", studentId},
        {"total_question", total},
        {"question_ids", "[]"},
        {"time_left", 0},
        {"time_taken", 7200},
        {"active_question", 1},
        {"attempted", right + wrong},
        {"not_attempted", skipped},
        {"right_answered", right},
        {"wrong_answered", wrong},
        {"bookmarked", 0},
        {"marks", right * 3 - wrong},
        {"percentage", total ? (right * 100) / total : 0},
        {"is_end", 1},
        {"is_resume", 0},
        {"answer_bookmarked", 0},
        {"created_at", "2026-11-20T10:15:00Z"},
        {"updated_at", "2026-11-20T12:15:00Z"},
    };
    return {{"status", "Success"}, {"question_answers", questions}, {"result", json::array({result})}};
}

json sectionStats(int testId)
{
    json rows = json::array();
    if (hasSections(testId)) {
        for (int section : sectionsOf(testId)) {
            rows.push_back({{"section_id", section},
                            {"section__section_name", sectionTitle(section)},
                            {"mock_test__id", testId},
                            {"total_question", 6},
                            {"attempted", 5},
                            {"right", 3},
                            {"wrong", 2},
                            {"not_attempted", 1},
                            {"marks", 7},
                            {"rank", 42},
                            {"percentage", 38.9},
                            {"time_taken", 40},
                            {"marks_per_minute", 0.175},
                            {"right_accuracy", 60.0},
                            {"avg_attempt", 4.2},
                            {"percentile", 91.3}});
        }
    }
    return {{"status", "Success"}, {"section_wise_stats", rows}};
}

} // namespace

void registerReviewRoutes(Service& service)
{
    service.route("/exam_question_answer_new", [&service](const Request& request, State& state) {
        const int testId = numberField(request, "exam_id", 0);
        if (!tokenMatches(request, state) || testId <= 0)
            return Response::json({{"status", "failed"}, {"message", "Invalid request"}});
        return Response::json(review(state, service.mediaUrl(), testId, numberField(request, "section_id", 0),
                                     numberField(request, "student_id", 0)));
    });
    // The statistics form of a test's analysis: the section rows the review's
    // selector offers.
    service.route("/exam-analysis-new", [](const Request& request, State& state) {
        if (!tokenMatches(request, state) || request.field("type").value_or("") != "stats")
            return Response::json({{"status", "failed"}, {"message", "Invalid request"}});
        return Response::json(sectionStats(numberField(request, "id", 0)));
    });
    service.route("/save_question", [](const Request& request, State& state) {
        const int questionId = numberField(request, "question_id", 0);
        if (!isKnownStudent(request, state) || questionId <= 0)
            return Response::json({{"success", false}, {"message", "Unknown student or question"}});
        state.data["review"]["saved"][std::to_string(questionId)] =
            numberField(request, "is_saved", 0) == 1 ? 1 : 0;
        return Response::json({{"success", true}, {"message", "Saved"}});
    });
}

} // namespace devserver
