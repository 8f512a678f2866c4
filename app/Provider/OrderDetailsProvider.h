#pragma once

#include "ChangeNotifier.h"

class OrderDetailsProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    OrderDetailsProvider();
    ~OrderDetailsProvider() override;
};
