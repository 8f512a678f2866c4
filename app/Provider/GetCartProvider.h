#pragma once

#include <QFuture>
#include <QList>

#include "Api/Load.h"
#include "Model/GetCartModel.h"
#include "State/ChangeNotifier.h"

// The student's cart with its subtotal and its total with 18 % tax.
class GetCartProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    GetCartProvider();
    ~GetCartProvider() override;

    // Forgets the signed-in student (sign-out); see StateRegistry.
    void resetStudentData();

    // Replaces cartList from "/get-cart" and recomputes the totals.
    QFuture<void> loadCartDetails();
    // subTotal: the sum of the items' course "full_price"; totalAmount: subTotal plus 18 % of it.
    void calculation_total();

    const QList<GetCartModel::GetCartModel>& cartList() const { return m_cartList; }
    double subTotal() const { return m_subTotal; }
    double totalAmount() const { return m_totalAmount; }
    bool isLoading() const { return m_load.isBusy(); }

private:
    QList<GetCartModel::GetCartModel> m_cartList;
    double m_subTotal = 0;
    double m_totalAmount = 0;
    Api::Load m_load;
};
