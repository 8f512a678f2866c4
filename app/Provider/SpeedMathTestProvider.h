#pragma once

#include "ChangeNotifier.h"

class SpeedMathTestProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    SpeedMathTestProvider();
    ~SpeedMathTestProvider() override;
};
