#pragma once

#include "ChangeNotifier.h"

class OrderListProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    OrderListProvider();
    ~OrderListProvider() override;
};
