#pragma once

#include <QWidget>

class BackAppBar;
class Navigator;
class OrderListProvider;
class QVBoxLayout;

// The mobile order list, pushed as a full page and titled "My Courses": one
// card per order that has a course (picture, name, subtitle), or the empty
// state. It does not show the busy flag: while the orders load the list is
// empty and so is the page.
class OrderList final : public QWidget
{
    Q_OBJECT
public:
    OrderList(OrderListProvider& orders, Navigator* navigator, QWidget* parent = nullptr);
    ~OrderList() override;

    BackAppBar* appBar() const { return m_bar; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    OrderListProvider& m_orders;
    BackAppBar* m_bar;
    QVBoxLayout* m_body;
    QWidget* m_content = nullptr;
    int m_emptyHeight = -1;
};
