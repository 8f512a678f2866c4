#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "Api/Load.h"
#include "Model/ExamQuestionAnswerModel.h"
#include "State/ChangeNotifier.h"

// The solutions review of one finished test: every question with the
// student's answer, the solutions and the comparison figures, the attempt's
// result, the question on show and whether its answer is revealed. Each load
// replaces what the previous one held.
class ExamQuestionAnswerProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    using QuestionAnswers = ExamQuestionAnswerModel::QuestionAnswers;
    using Result = ExamQuestionAnswerModel::Result;
    using Sections = ExamAnalysisModel::Sections;

    // How the last review load ended.
    enum class LoadOutcome {
        None,   // nothing loaded yet, or a load under way
        Loaded, // questions to show
        Empty,  // the service answered "Success" with no question
        Failed, // no usable reply, or one of the wrong shape
    };

    ExamQuestionAnswerProveder();
    ~ExamQuestionAnswerProveder() override;

    // Forgets the signed-in student (sign-out); see StateRegistry.
    void resetStudentData();

    const QStringList& options() const { return m_options; }
    const std::optional<qint64>& sectionId() const { return m_sectionId; }
    const std::optional<QString>& revealedAnswer() const { return m_revealedAnswer; }
    int currentIndex() const { return m_currentIndex; }
    const QList<QuestionAnswers>& questionAnswers() const { return m_questionAnswers; }
    const QList<Result>& results() const { return m_results; }
    qint64 examId() const { return m_examId; }
    bool isLoading() const { return m_load.isBusy() || m_sectionsLoad.isBusy(); }
    LoadOutcome loadOutcome() const { return m_outcome; }
    // The question on show; null while there is none.
    const QuestionAnswers* currentQuestion() const;
    // Bumped by every load that replaces the questions, so a page can tell a
    // new list from a move within the same one.
    quint64 dataGeneration() const { return m_dataGeneration; }

    // Loads the review of a test from "/exam_question_answer_new"; for full and
    // advance full mocks (test types 5 and 8) a section id other than 0 limits
    // it to that section. Resets the question on show and hides the answer at
    // once, before the request goes out.
    QFuture<void> loadData(qint64 testId, std::optional<qint64> sectionId);
    // The section rows of a test's statistics ("/exam-analysis-new", type
    // "stats"); an empty list when the service has none or the load fails.
    // For a test reviewed by section (types 5 and 8) a failed load is the
    // review's failure: its questions are not asked for, and the page says
    // that the sections could not be loaded.
    QFuture<QList<Sections>> loadSectionDataList(qint64 testId);
    // The sections of the last loadSectionDataList, and whether it failed
    // for a test reviewed by section.
    const QList<Sections>& sections() const { return m_sections; }
    bool sectionsFailed() const { return m_sectionsFailed; }
    // Bumped when a section list replaces the one before.
    quint64 sectionsGeneration() const { return m_sectionsGeneration; }
    // The review's Retry: the section list again when that is what failed,
    // then the questions of its first section; otherwise the questions again.
    QFuture<void> retry();
    void calculate();
    void clearData();

    // What the review pages ask for.
    void showQuestion(int index);
    void nextQuestion();     // wraps from the last question to the first
    void previousQuestion(); // stays at the first question
    void toggleAnswer();     // "View Answer" / "Hide Answer"
    void chooseSection(qint64 sectionId);
    // Puts the shown question into the student's saved questions or takes it
    // out: the mark flips at once and flips back when the service does not
    // confirm the change.
    QFuture<void> toggleSaved();

    // The message shown when a bookmark could not be saved.
    static QString bookmarkFailedText();

private:
    void decodeOptions();
    void setSaved(qint64 questionId, qint64 saved);

    QStringList m_options;
    std::optional<qint64> m_sectionId;
    std::optional<QString> m_revealedAnswer;
    int m_currentIndex = 0;
    QList<QuestionAnswers> m_questionAnswers;
    QList<Result> m_results;
    qint64 m_examId = 0;
    LoadOutcome m_outcome = LoadOutcome::None;
    quint64 m_dataGeneration = 0;
    Api::Load m_load;
    Api::Load m_sectionsLoad;
    QList<Sections> m_sections;
    bool m_sectionsFailed = false;
    quint64 m_sectionsGeneration = 0;
};
