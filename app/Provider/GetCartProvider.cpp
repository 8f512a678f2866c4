/*
 * Keeps the student's cart and derives its subtotal and taxed total from the list. A load empties
 * the list and notifies at once, then recalculates whether it succeeds or fails, and that
 * recalculation notifies again.
 */
#include "GetCartProvider.h"

#include <cmath>

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "Model/RecordJson.h"

using CartItem = GetCartModel::GetCartModel;

GetCartProvider::GetCartProvider() = default;

GetCartProvider::~GetCartProvider() = default;

QFuture<void> GetCartProvider::loadCartDetails()
{
    m_cartList.clear();
    notifyListeners();

    const Api::Fields fields{{QStringLiteral("student_id"), Constant::idText(Constant::studentId)}};
    // The totals always describe the list as it stands, also after a failed load.
    return Api::load<QList<CartItem>>(
        this, m_load,
        {.path = QStringLiteral("/get-cart"),
         .fields = fields,
         .parse =
             [](const Api::Reply& reply) {
                 Api::logReply(QStringLiteral("requestBodyData: "), reply.json);
                 return RecordJson::elements<CartItem>(reply.json, "/get-cart");
             },
         .commit =
             [this](QList<CartItem>&& items) {
                 m_cartList = std::move(items);
                 Api::debugLine(QStringLiteral("cartItems: "), QString::number(m_cartList.size()));
                 // The price is only logged; the check guards first(), which needs a non-empty
                 // list.
                 if (!m_cartList.isEmpty()) {
                     const auto& price = m_cartList.first().fullPrice;
                     Api::debugLine(QStringLiteral("NewCheck:  "),
                                    price ? QString::number(*price) : QStringLiteral("null"));
                 }
                 calculation_total();
             },
         .onFailure = [this] { calculation_total(); }});
}

void GetCartProvider::calculation_total()
{
    Api::debugLine(QStringLiteral("ok1"), QString());
    double sum = 0;
    for (const CartItem& item : m_cartList) {
        // Stays false when the course or its price is missing, as no conversion runs then, so such
        // an item takes the logging branch.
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
    m_subTotal = sum;
    // Prices "1000" and " 499.50 " give a subtotal of 1499.5, tax of 269.91 and a total of
    // 1769.41.
    const double tax = sum * 0.18;
    Api::debugLine(QStringLiteral("taxPrice: "), QString::number(tax));
    m_totalAmount = sum + tax;
    Api::debugLine(QStringLiteral("total_amount:  "), QString::number(m_totalAmount));
    notifyListeners();
}

void GetCartProvider::resetStudentData()
{
    // The load is cancelled before the list and totals are zeroed.
    m_load.cancel();
    m_cartList.clear();
    m_subTotal = 0;
    m_totalAmount = 0;
    notifyListeners();
}
