#pragma once

#include <QPointer>
#include <QStringList>

#include "CardDialog.h"
#include "Model/ExamAnalysisModel.h"

class QVBoxLayout;
class ReviewOverlay;
class SingleTestAnalysisProveder;

// One question of the question-wise table: the passage, the question, its
// options with borders that tell the student's choice and, on request, the
// right answer, and the text solution in a panel that slides in from the right.
class QuestionDialog final : public CardDialog
{
    Q_OBJECT
public:
    QuestionDialog(QWidget* window, SingleTestAnalysisProveder& analysis,
                   const ExamAnalysisModel::QuestionWiseStatsModel& question, const QStringList& options,
                   bool desktop);
    ~QuestionDialog() override;

    // Option borders in order, as colours (for tests and screenshots).
    QList<QColor> optionBorders() const;
    QStringList buttonTexts() const;
    // "View Answer" / "Hide Answer" and "Text Solution".
    void toggleAnswer();
    void openSolution();
    // The text solution's panel while it is open.
    QWidget* solutionPanel() const;

private:
    void refresh();

    SingleTestAnalysisProveder& m_analysis;
    ExamAnalysisModel::QuestionWiseStatsModel m_question;
    QStringList m_options;
    bool m_desktop;
    QWidget* m_content;
    QVBoxLayout* m_optionsBox = nullptr;
    QWidget* m_buttons = nullptr;
    QPointer<ReviewOverlay> m_panel;
};
