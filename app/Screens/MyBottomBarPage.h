#pragma once

#include <QPointer>
#include <QWidget>

#include "Navigation/ShellPage.h"

class AllAnalysisProvider;
class AllTestListProveder;
class CardDialog;
class LectureProveder;
class MyPrepsProvider;
class QHBoxLayout;
class QVBoxLayout;

// The mobile form's home frame: the page of the selected tab above a bar of
// five tabs. A tap shows the tab's page and reloads its data; the back request
// steps back one tab and, on the first, asks before leaving the app. Every
// shell page shows the same five pages.
class MyBottomBarPage final : public QWidget, public ShellPage
{
    Q_OBJECT
    Q_INTERFACES(ShellPage)
public:
    MyBottomBarPage(LectureProveder& lectures, AllTestListProveder& lists, AllAnalysisProvider& analysis,
                    MyPrepsProvider& preps, int index = 0, QWidget* parent = nullptr);
    ~MyBottomBarPage() override;

    int initialIndex() const { return m_index; }
    int selectedIndex() const { return m_selectedIndex; }
    QWidget* tabBar() const { return m_bar; }
    QWidget* shownPage() const { return m_shown; }

    // The tab bar's tap handler and the back step: selects the tab, starts
    // its loads (also for the tab already selected) and shows its page.
    void onItemTapped(int index);
    // The back request (Esc or the system's back key).
    void goBack();
    CardDialog* showExitPopup();
    // Back to this shell: its first tab.
    void showHome() override { onItemTapped(0); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildIconWithLabel(const QString& selectedImage, const QString& label, int index,
                                const QString& unselectedImage);
    void rebuildBar();
    void showSelectedPage();
    void loadTab(int index);
    void returnPage();

    LectureProveder& m_lectures;
    AllTestListProveder& m_lists;
    AllAnalysisProvider& m_analysis;
    MyPrepsProvider& m_preps;
    int m_index;
    int m_selectedIndex = 0;
    QVBoxLayout* m_column;
    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
    QWidget* m_bar;
    QHBoxLayout* m_barLayout;
    QPointer<QWidget> m_shown;
};
