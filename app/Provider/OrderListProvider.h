#pragma once

#include <QFuture>
#include <QList>

#include "ChangeNotifier.h"
#include "OrderListModel.h"

// The student's past orders ("My Courses").
class OrderListProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    OrderListProvider();
    ~OrderListProvider() override;

    // Replaces orders from "/my-orders"; a failed or unreadable reply leaves them empty.
    QFuture<void> loadAllOrderList();

    QList<OrderListModel::MyOrdersCoursesModel> orders;
    bool isLoading = false;

private:
    // A reply of a load that a later load has replaced is dropped.
    quint64 m_generation = 0;
};
