#include "OrderListProvider.h"

#include "ApiClient.h"
#include "Constant.h"
#include "RecordJson.h"
#include "RequestLog.h"

using OrderListModel::MyOrdersCoursesModel;

OrderListProvider::OrderListProvider() = default;

OrderListProvider::~OrderListProvider() = default;

QFuture<void> OrderListProvider::loadAllOrderList()
{
    const quint64 generation = ++m_generation;
    orders.clear();
    notifyListeners();
    isLoading = true;
    notifyListeners();

    const QString url = Api::url(QStringLiteral("/my-orders"));
    Api::debugLine(QStringLiteral("myOrdersUrl: "), url);
    // This path knows the student by "id", not "student_id".
    const Api::Fields fields{{QStringLiteral("id"), Constant::idText(Constant::studentId)}};
    return Api::send(this, {.path = QStringLiteral("/my-orders"),
                            .fields = fields,
                            .onReply =
                                [this, generation](const Api::Reply& reply) {
                                    if (generation != m_generation)
                                        return;
                                    orders = RecordJson::elements<MyOrdersCoursesModel>(reply.json, "/my-orders");
                                },
                            .finally =
                                [this, generation] {
                                    if (generation != m_generation)
                                        return;
                                    isLoading = false;
                                    notifyListeners();
                                }});
}
