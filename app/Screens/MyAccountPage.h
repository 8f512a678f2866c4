#pragma once

#include <QWidget>

class AccountBand;
class HomeScreenProvider;
class Navigator;
class OrderListProvider;
class QAbstractButton;
class QLabel;

// The mobile account page, a full page pushed by the avatar buttons: who is
// signed in and the account actions. Its back button and the system's back
// request close it.
class MyAccountPage final : public QWidget
{
    Q_OBJECT
public:
    MyAccountPage(HomeScreenProvider& home, OrderListProvider& orders, Navigator* navigator,
                  QWidget* parent = nullptr);
    ~MyAccountPage() override;

    QAbstractButton* backButton() const { return m_back; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void openDeleteDialog();

    HomeScreenProvider& m_home;
    OrderListProvider& m_orders;
    Navigator* m_navigator;
    AccountBand* m_band;
    QAbstractButton* m_back;
    QLabel* m_name;
    QLabel* m_email;
};
