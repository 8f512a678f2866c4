/*
 * Sets up the speed-maths drill on top of DrillState: the constructor hands over the paths, keys
 * and timing, and each question reply is checked and kept here before its parts go back to the
 * base class.
 */
#include "SpeedMathTestProvider.h"

// The step is 1/900: 90 seconds hold 900 ticks of 100 ms, so 900 steps add up to 1. Changing the
// seconds means changing the step too.
SpeedMathTestProvider::SpeedMathTestProvider()
    : DrillState({.scorePath = QStringLiteral("/speedmath-score"),
                  .questionPath = QStringLiteral("/speed-math"),
                  .savePath = QStringLiteral("/save-speedmath-score"),
                  .scoreKey = QStringLiteral("speed_score"),
                  .totalKey = QStringLiteral("speed_total"),
                  .statusKey = QStringLiteral("checkListData"),
                  .historyKey = QStringLiteral("speed_math_data_list"),
                  .desktopScreen = QStringLiteral("speed-math"),
                  .mobileRoute = Routes::SpeedMathTestScreen,
                  .title = QStringLiteral("Speed Math"),
                  // 90 seconds in ticks of 100 ms.
                  .step = 0.0011111111111111111,
                  .seconds = 90})
{}

SpeedMathTestProvider::~SpeedMathTestProvider() = default;

std::optional<DrillState::Question> SpeedMathTestProvider::takeQuestion(const Api::JsonView& reply)
{
    SpeedMathTestModel question = SpeedMathTestModel::fromJson(reply);
    // A question is asked with its choices; without them it cannot be answered.
    if (!question.equation || !question.answer || !question.options || question.options->isEmpty())
        return std::nullopt;
    // Stored only after the check, so a rejected reply leaves the previous question in place.
    m_question = question;
    return Question{*question.equation, *question.answer, *question.options, question.equation->toStdString()};
}

void SpeedMathTestProvider::resetStudentData()
{
    // The base reset cannot reach this private member, so it is emptied here.
    m_question = SpeedMathTestModel();
    DrillState::resetStudentData();
}
