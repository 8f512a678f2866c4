#pragma once

// What the review suites share: a fake service, recorders in place of the
// shell, the signed-in demo student and small reply builders.
#include <QtTest>

#include "Provider/ExamQuestionAnswerProveder.h"
#include "SignedInFixture.h"

#include <vector>

namespace ReviewReplies {

using Json = nlohmann::ordered_json;

// A question of the review: option questions answer "2"; right 1 or 0;
// answer "null" leaves it unanswered.
inline Json question(int id, int order, const std::string& answer, int right, int saved = 0)
{
    return {
        {"question__id", id},
        {"display_order", order},
        {"question__question", "<p>Question " + std::to_string(order) + "</p>"},
        {"question__paragraph", order == 1 ? Json("<p>A passage</p>") : Json(nullptr)},
        {"question__explanation", "<p>Because.</p>"},
        {"question__explanation_video", order % 2 ? "https://media.example/s.mp4" : ""},
        {"question__correct_answer", "3"},
        {"question__options", R"(["<p>one</p>","<p>two</p>","<p>three</p>","<p>four</p>"])"},
        {"question__question_type", "mcq"},
        {"answer", answer},
        {"right", right},
        {"attempted", answer == "null" ? 0 : 1},
        {"saved", saved},
        {"student_time_taken", 75.6},
        {"toppers_time_taken_avg", "0"},
        {"overall_time_taken_avg", 0},
        {"toppers_attempt_percentage", 45},
        {"overall_attempt_percentage", ""},
        {"toppers_accuracy_percentage", "75.6"},
        {"overall_accuracy_percentage", nullptr},
    };
}

inline Json result(int right, int skipped, int wrong)
{
    return {{"id", 1},
            {"is_deleted", false},
            {"right_answered", right},
            {"not_attempted", skipped},
            {"wrong_answered", wrong},
            {"percentage", 40}};
}

// Five questions: right, wrong, unanswered, wrong, right.
inline std::string fiveQuestions()
{
    Json questions = Json::array({question(501, 1, "3", 1), question(502, 2, "2", 0), question(503, 3, "null", 0),
                                  question(504, 4, "1", 0), question(505, 5, "3", 1, 1)});
    return Json{{"status", "Success"}, {"question_answers", questions}, {"result", Json::array({result(2, 1, 2)})}}
        .dump();
}

} // namespace ReviewReplies

class ReviewFixture : public SignedInFixture
{
protected:
    ExamQuestionAnswerProveder& review() { return state<ExamQuestionAnswerProveder>(); }

    void setUpEach()
    {
        SignedInFixture::setUpEach();
        Constant::firstName = QStringLiteral("Asha");
        Constant::lastName = QStringLiteral("Verma");
        Constant::testTypeCode = 5;
        Constant::currentTestTitle = QStringLiteral("CAT Full Mock 1");
    }

    // Loads the five-question review and waits for it.
    void loadFive()
    {
        m_service->reply("/exam_question_answer_new", 200, ReviewReplies::fiveQuestions());
        QVERIFY(waitFor(review().loadData(1501, 0)));
        QCOMPARE(review().questionAnswers().size(), 5);
    }
};
