#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "Model/ExamQuestionAnswerModel.h"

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

// The mobile solutions review: the question area at full width, arrows at
// the bottom, and the summary, the section selector and the number grid in
// a drawer from the right edge. Everything it shows lives in
// ExamQuestionAnswerProveder, reached through the core it shares with the
// desktop review; this screen lays it out.
class ExamQuestionsAnswerMobile final : public QWidget
{
    Q_OBJECT
public:
    ExamQuestionsAnswerMobile(ExamQuestionAnswerProveder& review, Navigator* navigator,
                              const QList<ExamAnalysisModel::Sections>& sectionList, QWidget* parent = nullptr);
    ~ExamQuestionsAnswerMobile() override;

    void openDrawer();
    ReviewOverlay* drawer() const;
    ReviewOverlay* explanationSheet() const;

private:
    QWidget* buildTopBar();
    QWidget* buildStrip();
    QWidget* buildBottomBar();
    QWidget* buildDrawerPanel();
    void openTextSolution();

    Navigator* m_navigator;
    ReviewScreenCore* m_core;
    ExamQuestionAnswerProveder& m_review;
    QList<ExamAnalysisModel::Sections> m_sectionList;
    quint64 m_sectionsGeneration;
    QStackedLayout* m_stack;
    QWidget* m_loader;
    QWidget* m_page;
    QStackedLayout* m_bodyStack;
    QWidget* m_content;
    ReviewLoadStatus* m_status;
    RoundBackButton* m_back = nullptr;
    QLabel* m_number;
    PillButton* m_bookmark;
    QScrollArea* m_scroll;
    ReviewQuestionView* m_question;
    QPointer<ReviewOverlay> m_drawer;
    QPointer<ReviewOverlay> m_sheet;
};
