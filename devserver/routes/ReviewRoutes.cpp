#include "DemoVideo.h"
#include "Routes.h"

#include "Catalogue.h"
#include "QuestionBank.h"
#include "RouteChecks.h"
#include "Service.h"
#include "TestResults.h"

// The solutions review: every question of an ended test, section by section,
// with the student's saved answer and mark, the right answer and its
// solution. The section rows of its selector and the question bookmark are
// the analysis's ("/exam-analysis-new", "/save_question").
namespace devserver {

namespace {

using json = nlohmann::ordered_json;

// The review that shows how the page copes with markup it must not run: a
// passage that brings its own style and a solution with a script. It is the
// history's second advance mock, away from the tests a new student takes first.
bool isMarkupFixture(int testId)
{
    return testType(testId) == 8 && testId % 100 == 2;
}

json question(const State& state, const std::string& student, const std::string& media, const TestResult& result,
              int number)
{
    const BankQuestion q = bankQuestion(result.plan, number);
    const QuestionResult& answer = result.answers[static_cast<std::size_t>(number - 1)];
    const bool answered = answer.outcome != Answer::Skipped;
    std::string paragraph = q.paragraph;
    std::string explanation = "<p><b>Solution.</b></p>" + q.explanation;
    if (isMarkupFixture(result.plan.id)) {
        if (!paragraph.empty())
            paragraph += "<style>p { color: red; }</style>";
        explanation += "<script>alert(1)</script>";
    }
    // An option question left unanswered keeps "null", a typed one nothing.
    json given = answered ? json(answer.answer) : q.oneliner ? json(nullptr) : json("null");
    const QuestionFigures figures = questionFigures(result.plan, number);
    return {
        {"question__id", q.id},
        {"display_order", number},
        {"question__section__section_name", q.sectionName},
        {"question__sub_section__sub_section_name", q.areaName},
        {"question__topic__topic_name", q.areaName},
        {"question__explanation_video", number % 2 == 0 ? media + "/" + demoVideoName() : ""},
        {"question__question", q.text},
        {"question__paragraph", paragraph.empty() ? json(nullptr) : json(paragraph)},
        {"question__explanation", explanation},
        {"question__marks", q.marks},
        {"question__negative_marks", q.negativeMarks},
        {"question__correct_answer", q.correct},
        {"question__options", json(q.options).dump()},
        {"question__difficulty_level", q.level},
        {"question__question_type", q.oneliner ? "oneliner" : "mcq"},
        {"answer", given},
        {"bookmarked", answer.bookmarked ? 1 : 0},
        {"right", answer.outcome == Answer::Right ? 1 : 0},
        {"attempted", answered ? 1 : 0},
        {"saved", isSavedQuestion(state, student, q.id) ? 1 : 0},
        {"total_attempted", figures.attempted},
        {"correct_attempts", figures.correct},
        {"total_students", figures.students},
        {"toppers_attempted", figures.toppersAttempted},
        {"toppers_correct", figures.toppersCorrect},
        {"total_toppers", figures.toppers},
        // The figures come as numbers or as texts that hold numbers.
        {"student_time_taken", answered ? json(answer.seconds) : json(std::to_string(answer.seconds))},
        {"toppers_time_taken_total", figures.toppersAverageSeconds * figures.toppersAttempted},
        {"total_time_taken", figures.averageSeconds * figures.attempted},
        {"overall_attempt_percentage",
         number % 3 == 0 ? json(percentText(figures.attemptPercentage())) : json(figures.attemptPercentage())},
        {"overall_accuracy_percentage", figures.accuracyPercentage()},
        {"overall_time_taken_avg",
         number % 2 ? json(std::to_string(figures.averageSeconds)) : json(figures.averageSeconds)},
        {"toppers_attempt_percentage", figures.toppersAttemptPercentage()},
        {"toppers_accuracy_percentage", figures.toppersAccuracyPercentage()},
        {"toppers_time_taken_avg", figures.toppersAverageSeconds},
    };
}

json review(const State& state, const std::string& media, int testId, int sectionFilter, int studentId)
{
    const std::string student = std::to_string(studentId);
    const TestResult result = resultOf(state, student, testId);
    json questions = json::array();
    int right = 0;
    int wrong = 0;
    int skipped = 0;
    int bookmarked = 0;
    for (const SectionResult& section : result.sections) {
        if (sectionFilter > 0 && sectionFilter != section.section)
            continue;
        for (int number = section.firstQuestion; number < section.firstQuestion + section.questions; ++number) {
            json row = question(state, student, media, result, number);
            if (row["attempted"] == 0)
                ++skipped;
            else if (row["right"] == 1)
                ++right;
            else
                ++wrong;
            bookmarked += row["bookmarked"].get<int>();
            questions.push_back(std::move(row));
        }
    }
    // The counts are those of the questions shown: the section chosen, or the whole test.
    const int total = right + wrong + skipped;
    int marks = 0;
    for (const SectionResult& section : result.sections)
        if (sectionFilter <= 0 || sectionFilter == section.section)
            marks += section.marks;
    json record = {
        {"id", result.resultId ? result.resultId : testId * 10 + 1},
        {"is_deleted", false},
        {"series_id", result.plan.type},
        {"mock_test_id", testId},
        {"student_id", studentId},
        {"total_question", total},
        {"question_ids", "[]"},
        {"time_left", result.timeLeft},
        {"time_taken", result.seconds},
        {"active_question", 1},
        {"attempted", right + wrong},
        {"not_attempted", skipped},
        {"right_answered", right},
        {"wrong_answered", wrong},
        {"bookmarked", bookmarked},
        {"marks", marks},
        {"percentage", total ? marks * 100 / (total * 3) : 0},
        {"is_end", 1},
        {"is_resume", 0},
        {"answer_bookmarked", 0},
        {"created_at", "2026-11-20T10:15:00Z"},
        {"updated_at", "2026-11-20T12:15:00Z"},
    };
    return {{"status", "Success"}, {"question_answers", questions}, {"result", json::array({record})}};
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
}

} // namespace devserver
