#pragma once

#include "ChangeNotifier.h"

class GetCartProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    GetCartProvider();
    ~GetCartProvider() override;
};
