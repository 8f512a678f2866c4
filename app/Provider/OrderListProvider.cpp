#include "OrderListProvider.h"

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "Model/RecordJson.h"
#include "Model/RecordListBytes.h"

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
         // A student's list of thousands of orders is read on a worker,
         // straight from its bytes.
         .parseAside = true,
         .readBody = [contract = Api::contractFor(*Api::findRequest(QStringLiteral("/my-orders")), fields)](
                         QByteArrayView body) -> std::optional<QList<MyOrdersCoursesModel>> {
             auto list = RecordJson::readRecordList(body, RecordJson::ListShape(),
                                                    MyOrdersCoursesModel::streamFields(), contract);
             if (!list)
                 return std::nullopt;
             return std::move(list->rows);
         }});
}

void OrderListProvider::resetStudentData()
{
    m_load.cancel();
    m_orders.clear();
    notifyListeners();
}
