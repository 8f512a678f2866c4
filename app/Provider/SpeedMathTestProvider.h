#pragma once

#include "DrillState.h"
#include "Model/SpeedMathTestModel.h"

// State of the speed-maths drill: questions with a 90-second countdown.
class SpeedMathTestProvider final : public DrillState
{
    Q_OBJECT
public:
    SpeedMathTestProvider();
    ~SpeedMathTestProvider() override;

    // Forgets the signed-in student (sign-out); see StateRegistry.
    void resetStudentData();

    const SpeedMathTestModel& question() const { return m_question; }

    QFuture<void> loadSpeedmathScore(QObject* context, int count) { return loadScore(context, count); }
    QFuture<void> loadSpeedMethQuations(bool reset, int correct, int attempted, int answered, int count)
    {
        return loadQuestion(reset, correct, attempted, answered, count);
    }

protected:
    std::optional<Question> takeQuestion(const Api::JsonView& reply) override;

private:
    SpeedMathTestModel m_question;
};
