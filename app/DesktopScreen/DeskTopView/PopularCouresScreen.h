#pragma once

#include <QWidget>

#include <optional>

class MenueProveder;
class Navigator;
class OrderListProvider;
class QVBoxLayout;
class QAbstractButton;

// The desktop order list ("My Course" in the shell), titled "My Courses": a
// white panel with a back button, then a progress indicator while the orders
// load, the empty state, or one card per order with its total and "View
// Details", which opens the order's details page.
class PopularCouresScreen final : public QWidget
{
    Q_OBJECT
public:
    PopularCouresScreen(OrderListProvider& orders, MenueProveder& menu, Navigator* navigator,
                        QWidget* parent = nullptr);
    ~PopularCouresScreen() override;

    QAbstractButton* backButton() const { return m_back; }
    // Opens the details page of the order at index of OrderListProvider's list.
    void openDetails(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Body { Loading, Failed, Empty, Cards };
    void refresh();

    OrderListProvider& m_orders;
    MenueProveder& m_menu;
    Navigator* m_navigator;
    QAbstractButton* m_back;
    QVBoxLayout* m_body;
    QWidget* m_content = nullptr;
    std::optional<Body> m_shown;
    int m_emptyHeight = 0;
};
