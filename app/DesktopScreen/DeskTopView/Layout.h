#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

#include "Navigation/ShellPage.h"

class AllTestListProveder;
class Drawer;
class HomeScreenProvider;
class KeptFocus;
class MenueProveder;
class MenueScreen;
class QHBoxLayout;

// The desktop shell: the side menu and, beside it, the page of
// MenueProveder::currentScreen. Below 880 wide the menu moves into a drawer
// opened from a top bar. Every instance runs the app-update check once.
class LayoutScreen final : public QWidget, public ShellPage
{
    Q_OBJECT
    Q_INTERFACES(ShellPage)
public:
    LayoutScreen(MenueProveder& menu, HomeScreenProvider& home, AllTestListProveder& lists,
                 QWidget* parent = nullptr);
    ~LayoutScreen() override;

    // How a window width W arranges the shell.
    struct Arrangement
    {
        bool topBar;     // W < 880: top bar, menu in the drawer
        bool inlineMenu; // W >= 880
        qreal gap;       // W * 0.01 between menu and page when W > 680, else 0
    };
    static Arrangement arrangementFor(int width);

    QWidget* currentPage() const { return m_page; }
    const QString& currentPageName() const { return m_pageName; }
    MenueScreen* menu() const { return m_menu; }
    Drawer* drawer() const { return m_drawer; }
    QWidget* topBar() const { return m_topBar; }
    bool isMenuInline() const;
    void openDrawer();
    // Back to this shell: it shows the page MenueProveder holds, which whoever
    // asked has set to "Home".
    void showHome() override {}

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void arrange(int width);

    MenueProveder& m_menuState;
    QWidget* m_topBar;
    QWidget* m_body;
    QHBoxLayout* m_row;
    QWidget* m_gap;
    QWidget* m_pageArea;
    MenueScreen* m_menu;
    Drawer* m_drawer;
    QPointer<QWidget> m_page;
    QString m_pageName;
    bool m_pageShown = false;
    quint64 m_pageGeneration = 0;
    // The pages left by the keys, oldest first, each with the control that
    // left it: back on such a page (by its back arrow, say), that control
    // has the focus again.
    struct WayBack
    {
        QString pageName;
        std::shared_ptr<KeptFocus> opener;
    };
    QList<WayBack> m_wayBack;
};
