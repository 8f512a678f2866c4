#include "OrderListProvider.h"

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "Model/RecordJson.h"

using OrderListModel::MyOrdersCoursesModel;

OrderListProvider::OrderListProvider() = default;

OrderListProvider::~OrderListProvider() = default;

QFuture<void> OrderListProvider::loadAllOrderList()
{
    m_orders.clear();
    notifyListeners();

    const QString url = Api::url(QStringLiteral("/my-orders"));
    Api::debugLine(QStringLiteral("myOrdersUrl: "), url);
    // This path knows the student by "id", not "student_id".
    const Api::Fields fields{{QStringLiteral("id"), Constant::idText(Constant::studentId)}};
    return Api::load<QList<MyOrdersCoursesModel>>(
        this, m_load,
        {.path = QStringLiteral("/my-orders"),
         .fields = fields,
         .parse =
             [](const Api::Reply& reply) {
                 return RecordJson::elements<MyOrdersCoursesModel>(reply.json, "/my-orders");
             },
         .commit = [this](QList<MyOrdersCoursesModel>&& orders) { m_orders = std::move(orders); },
         // A student's list of thousands of orders is read on a worker.
         .parseAside = true});
}

void OrderListProvider::resetStudentData()
{
    m_load.cancel();
    m_orders.clear();
    notifyListeners();
}
