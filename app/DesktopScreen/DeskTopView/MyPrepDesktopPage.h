#pragma once

#include <QWidget>

#include "OverlayFocus.h"

class LectureProveder;
class MenueProveder;
class MyPrepQuestionListView;
class MyPrepsProvider;
class QLabel;
class QStackedLayout;
class QWidget;

// The desktop My Prep page: the insight view (the four insight cards, the
// counselling sessions and the three list cards) and the question-list view
// of the list a card opened. A new page opens in the insight view.
class MyPrepDesktopPage final : public QWidget
{
    Q_OBJECT
public:
    MyPrepDesktopPage(MyPrepsProvider& prep, LectureProveder& lectures, MenueProveder& menu,
                      QWidget* parent = nullptr);
    ~MyPrepDesktopPage() override;

    // 0 the insight view, 1 the question-list view.
    int viewMode() const { return m_viewMode; }
    const QString& listTitle() const { return m_listTitle; }
    MyPrepQuestionListView* questionList() const { return m_list; }

    // A list card: the list of that type (1 bookmarked, 2 skipped, 3 wrong), page 1.
    void openList(int type, const QString& title);
    // The question list's back button.
    void showInsights();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildInsightView();
    void placeRightColumn();

    MyPrepsProvider& m_prep;
    LectureProveder& m_lectures;
    MenueProveder& m_menu;
    int m_viewMode = 0;
    // The card that opened the list by the keys: it has them again when the
    // list is left.
    OverlayFocus m_listOpener;
    QString m_listTitle;
    QStackedLayout* m_views;
    QWidget* m_rightColumn = nullptr;
    QWidget* m_gap = nullptr;
    MyPrepQuestionListView* m_list;
};
