/*
 * Gives DrillState the settings of the vocabulary drill and turns a reply into a question for it.
 * The constructor passes the paths, keys and timing to the base; takeQuestion checks the reply,
 * builds the choices and shuffles them. A reply that fails a check gives nullopt and leaves
 * m_question as it was.
 */
#include "VocabularyTestProvider.h"

#include <algorithm>

// The step is one tick's share of the time: 20 s in ticks of 100 ms is 200 ticks, and 1 / 200 =
// 0.005. A change to seconds needs a matching step.
VocabularyTestProvider::VocabularyTestProvider()
    : DrillState({.scorePath = QStringLiteral("/vocabulary-score"),
                  .questionPath = QStringLiteral("/vocabulary-questions"),
                  .savePath = QStringLiteral("/save-vocabulary-score"),
                  .scoreKey = QStringLiteral("vocabulary_score"),
                  .totalKey = QStringLiteral("vocabulary_total"),
                  .statusKey = QStringLiteral("checkList"),
                  .historyKey = QStringLiteral("vocabulary_data_list"),
                  .desktopScreen = QStringLiteral("vocabulary-questions"),
                  .mobileRoute = Routes::VocabularyTestScreen,
                  .title = QStringLiteral("Vocabulary"),
                  // 20 seconds in ticks of 100 ms.
                  .step = 0.005,
                  .seconds = 20}),
      m_random(QRandomGenerator::global()->generate())
{}

VocabularyTestProvider::~VocabularyTestProvider() = default;

std::optional<DrillState::Question> VocabularyTestProvider::takeQuestion(const Api::JsonView& reply)
{
    VocabularyTestModel question = VocabularyTestModel::fromJson(reply);
    if (!question.randomRecord || question.randomRecord->isEmpty())
        return std::nullopt;
    const RandomRecord& asked = question.randomRecord->front();
    // The word among other choices: without them there is nothing to choose,
    // and a choice without its word is no choice (the load fails, with a retry).
    if (!asked.word || !question.options || question.options->isEmpty())
        return std::nullopt;
    QStringList choices{*asked.word};
    for (const Options& option : *question.options) {
        if (!option.word || option.word->trimmed().isEmpty())
            return std::nullopt;
        choices << *option.word;
    }
    // The asked word was put in first, so without the shuffle it would stand at the top every
    // time.
    std::shuffle(choices.begin(), choices.end(), m_random);
    m_question = question;
    // A missing meaning becomes empty text in the first field but the string "null" in the last
    // one.
    return Question{asked.meaning.value_or(QString()), *asked.word, choices,
                    asked.meaning.value_or(QStringLiteral("null")).toStdString()};
}

void VocabularyTestProvider::resetStudentData()
{
    m_question = VocabularyTestModel();
    DrillState::resetStudentData();
}
