#pragma once

#include <QFuture>
#include <QList>

#include "Api/Load.h"
#include "Model/OrderListModel.h"
#include "State/ChangeNotifier.h"

// The student's past orders ("My Courses").
class OrderListProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    OrderListProvider();
    ~OrderListProvider() override;

    // Forgets the signed-in student (sign-out); see StateRegistry.
    void resetStudentData();

    // Replaces orders from "/my-orders"; a failed or unreadable reply leaves them empty.
    QFuture<void> loadAllOrderList();

    const QList<OrderListModel::MyOrdersCoursesModel>& orders() const { return m_orders; }
    bool isLoading() const { return m_load.isBusy(); }
    // The latest load ended without a usable reply: the pages say so, with a
    // retry, rather than show that there are no orders.
    bool loadFailed() const { return m_load.hasFailed(); }

private:
    QList<OrderListModel::MyOrdersCoursesModel> m_orders;
    Api::Load m_load;
};
