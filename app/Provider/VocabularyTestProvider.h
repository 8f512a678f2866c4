#pragma once

#include <QRandomGenerator>

#include "DrillState.h"
#include "Model/VocabularyTestModel.h"

// State of the vocabulary drill: a word's meaning with the word among shuffled
// choices, 20 seconds a question.
class VocabularyTestProvider final : public DrillState
{
    Q_OBJECT
public:
    VocabularyTestProvider();
    ~VocabularyTestProvider() override;

    // Forgets the signed-in student (sign-out); see StateRegistry.
    void resetStudentData();

    const VocabularyTestModel& question() const { return m_question; }

    // The source of the choices' order; tests seed their own.
    void setRandomGenerator(const QRandomGenerator& generator) { m_random = generator; }

    QFuture<void> loadVocabularyScore(QObject* context, int count) { return loadScore(context, count); }
    QFuture<void> loadVocabularyQuations(bool reset, int correct, int attempted, int answered, int count)
    {
        return loadQuestion(reset, correct, attempted, answered, count);
    }

protected:
    std::optional<Question> takeQuestion(const Api::JsonView& reply) override;

private:
    VocabularyTestModel m_question;
    QRandomGenerator m_random;
};
