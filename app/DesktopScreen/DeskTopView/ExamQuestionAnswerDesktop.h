#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "Model/ExamQuestionAnswerModel.h"

class ElidedLabel;
class ExamQuestionAnswerProveder;
class Navigator;
class PillButton;
class RoundBackButton;
class QLabel;
class QScrollArea;
class QStackedLayout;
class ReviewScreenCore;
class ReviewLoadStatus;
class ReviewNumberGrid;
class ReviewOverlay;
class ReviewQuestionView;
class ReviewSectionSelector;
class ReviewSummary;

// The desktop solutions review: a finished test question by question with
// the student's answers, the solutions, the comparison figures, the summary,
// the number grid, the section selector and the bookmark. Everything it
// shows lives in ExamQuestionAnswerProveder, reached through the core it
// shares with the mobile review; this screen lays it out.
class ExamQuestionAnswerDesktop final : public QWidget
{
    Q_OBJECT
public:
    explicit ExamQuestionAnswerDesktop(ExamQuestionAnswerProveder& review, Navigator* navigator,
                                       const QList<ExamAnalysisModel::Sections>& sectionList,
                                       QWidget* parent = nullptr);
    ~ExamQuestionAnswerDesktop() override;

    // The text solution panel while it is open.
    ReviewOverlay* explanationOverlay() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildSideColumn();
    void refreshLoaded(bool newData);
    void openTextSolution();

    ReviewScreenCore* m_core;
    ExamQuestionAnswerProveder& m_review;
    QList<ExamAnalysisModel::Sections> m_sectionList;
    quint64 m_sectionsGeneration;
    QStackedLayout* m_stack;
    ElidedLabel* m_title = nullptr;
    RoundBackButton* m_back = nullptr;
    QWidget* m_loader;
    QWidget* m_page;
    QStackedLayout* m_bodyStack;
    QWidget* m_content;
    ReviewLoadStatus* m_status;
    QScrollArea* m_mainScroll;
    ReviewQuestionView* m_question;
    PillButton* m_bookmark;
    ReviewSummary* m_summary;
    ReviewSectionSelector* m_selector = nullptr;
    ReviewNumberGrid* m_grid;
    QPointer<ReviewOverlay> m_explanation;
};
