#pragma once

#include <QFuture>
#include <QList>

#include "ChangeNotifier.h"
#include "GetCartModel.h"

// The student's cart with its subtotal and its total with 18 % tax.
class GetCartProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    GetCartProvider();
    ~GetCartProvider() override;

    // Replaces cartList from "/get-cart" and recomputes the totals.
    QFuture<void> loadCartDetails();
    // subTotal: the sum of the items' course "full_price"; totalAmount: subTotal plus 18 % of it.
    void calculation_total();

    QList<GetCartModel::GetCartModel> cartList;
    double subTotal = 0;
    double totalAmount = 0;

private:
    // A reply of a load that a later load has replaced is dropped.
    quint64 m_generation = 0;
};
