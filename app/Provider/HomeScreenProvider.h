#pragma once

#include "ChangeNotifier.h"

class HomeScreenProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    HomeScreenProvider();
    ~HomeScreenProvider() override;
};
