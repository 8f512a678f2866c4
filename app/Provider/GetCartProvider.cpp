#include "GetCartProvider.h"

#include <cmath>

#include "ApiClient.h"
#include "Constant.h"
#include "RecordJson.h"
#include "RequestLog.h"

GetCartProvider::GetCartProvider() = default;

GetCartProvider::~GetCartProvider() = default;

QFuture<void> GetCartProvider::loadCartDetails()
{
    const quint64 generation = ++m_generation;
    cartList.clear();
    notifyListeners();

    const Api::Fields fields{{QStringLiteral("student_id"), Constant::idText(Constant::studentId)}};
    return Api::send(this,
                     {.path = QStringLiteral("/get-cart"),
                      .fields = fields,
                      .onReply =
                          [this, generation](const Api::Reply& reply) {
                              if (generation != m_generation)
                                  return;
                              Api::logReply(QStringLiteral("requestBodyData: "), reply.json);
                              cartList = RecordJson::elements<GetCartModel::GetCartModel>(reply.json, "/get-cart");
                              Api::debugLine(QStringLiteral("cartItems: "), QString::number(cartList.size()));
                              if (!cartList.isEmpty()) {
                                  const auto& price = cartList.first().fullPrice;
                                  Api::debugLine(QStringLiteral("NewCheck:  "),
                                                 price ? QString::number(*price) : QStringLiteral("null"));
                              }
                          },
                      // The totals always describe the list as it stands, also after a failed load.
                      .finally =
                          [this, generation] {
                              if (generation != m_generation)
                                  return;
                              calculation_total();
                              notifyListeners();
                          }});
}

void GetCartProvider::calculation_total()
{
    Api::debugLine(QStringLiteral("ok1"), QString());
    double sum = 0;
    for (const GetCartModel::GetCartModel& item : cartList) {
        bool ok = false;
        const double price =
            item.course && item.course->fullPrice ? item.course->fullPrice->trimmed().toDouble(&ok) : 0;
        // An item without a readable course price adds nothing rather than breaking the totals.
        if (ok && std::isfinite(price))
            sum += price;
        else
            Api::debugLine(QStringLiteral("cartItemWithoutPrice: "),
                           item.id ? QString::number(*item.id) : QStringLiteral("null"));
    }
    subTotal = sum;
    const double tax = sum * 0.18;
    Api::debugLine(QStringLiteral("taxPrice: "), QString::number(tax));
    totalAmount = sum + tax;
    Api::debugLine(QStringLiteral("total_amount:  "), QString::number(totalAmount));
    notifyListeners();
}
