#pragma once

#include <QWidget>

class AccountBand;
class HomeScreenProvider;
class MenueProveder;
class OrderListProvider;
class QLabel;

// The desktop account page, the shell's pane for "Profile": who is signed in
// and the account actions (orders, profile editing, terms, contact, FAQ,
// account deletion, sign-out). Shows the session values anew whenever the
// shell state notifies.
class DesktopMyAccountPage final : public QWidget
{
    Q_OBJECT
public:
    DesktopMyAccountPage(HomeScreenProvider& home, MenueProveder& menu, OrderListProvider& orders,
                         QWidget* parent = nullptr);
    ~DesktopMyAccountPage() override;

    // The desktop sign-out, at once and without a question.
    static void signOut();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void openDeleteDialog();

    HomeScreenProvider& m_home;
    MenueProveder& m_menu;
    OrderListProvider& m_orders;
    AccountBand* m_band;
    QLabel* m_name;
    QLabel* m_email;
};
