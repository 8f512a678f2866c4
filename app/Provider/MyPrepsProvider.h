#pragma once

#include "ChangeNotifier.h"

class MyPrepsProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    MyPrepsProvider();
    ~MyPrepsProvider() override;
};
