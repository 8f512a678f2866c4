#pragma once

#include <QWidget>

#include <optional>

#include "Model/OrderListModel.h"

class BackAppBar;
class Navigator;
class QLabel;

// The details of one order, pushed over the shell from the desktop order
// list and titled "Order # " with its number. Two columns, side by side from
// a 900-pixel window on (each the window width / 2.3), stacked and as wide as
// the window below that: the order (number, date, address card, payment
// method), then the course card and the amounts. It shows only the record it
// was given.
class PopularCouresDetails final : public QWidget
{
    Q_OBJECT
public:
    PopularCouresDetails(Navigator* navigator, std::optional<int> id, OrderListModel::MyOrdersCoursesModel order,
                         QWidget* parent = nullptr);
    ~PopularCouresDetails() override;

    static constexpr int kTwoColumnWidth = 900;

    BackAppBar* appBar() const { return m_bar; }
    QWidget* firstColumn() const { return m_first; }
    QWidget* secondColumn() const { return m_second; }
    // The labels of the amount rows, top to bottom.
    QStringList amountLabels() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildOrderColumn(QWidget* parent);
    QWidget* buildCourseColumn(QWidget* parent);
    void placeColumns();

    std::optional<int> m_id;
    OrderListModel::MyOrdersCoursesModel m_order;
    BackAppBar* m_bar;
    QWidget* m_columns = nullptr;
    QWidget* m_first = nullptr;
    QWidget* m_second = nullptr;
    QList<QLabel*> m_amountLabels;
};
