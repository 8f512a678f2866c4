#pragma once

#include <QWidget>

#include "OverlayFocus.h"

class LectureProveder;
class MenueProveder;
class Navigator;
class MyPrepQuestionListView;
class MyPrepsProvider;
class QLabel;
class QStackedLayout;

// The mobile My Prep tab: a purple top bar over the insight view (insight
// cards, counselling sessions, the three list cards) or the question-list
// view of the list a card opened. Each time the tab is chosen anew the page
// starts again in the insight view.
class MyPrepMobile final : public QWidget
{
    Q_OBJECT
public:
    MyPrepMobile(MyPrepsProvider& prep, LectureProveder& lectures, MenueProveder& menu, Navigator* navigator,
                 QWidget* parent = nullptr);
    ~MyPrepMobile() override;

    int viewMode() const { return m_viewMode; }
    const QString& listTitle() const { return m_listTitle; }
    MyPrepQuestionListView* questionList() const { return m_list; }

    void openList(int type, const QString& title);
    // The top bar's back button: the insight view from a list; from the
    // insight view, the shell's Home tab.
    void goBack();

    // The title's size: 25 on a screen wider than 600, else 16.
    static int titleSize(double screenWidth);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildInsightView();
    void showInsights();
    void refreshTitle();

    MyPrepsProvider& m_prep;
    LectureProveder& m_lectures;
    MenueProveder& m_menu;
    Navigator* m_navigator;
    int m_viewMode = 0;
    // The card that opened the list by the keys: it has them again when the
    // list is left.
    OverlayFocus m_listOpener;
    QString m_listTitle;
    bool m_startOver = false;
    QLabel* m_title = nullptr;
    QStackedLayout* m_views;
    MyPrepQuestionListView* m_list;
};
