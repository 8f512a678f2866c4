#pragma once

#include "Screens/DrillTestScreen.h"

// The speed-maths drill page ("speed-math" on the desktop).
class SpeedMathTestScreen final : public DrillTestScreen
{
    Q_OBJECT
public:
    explicit SpeedMathTestScreen(QWidget* parent = nullptr);
    ~SpeedMathTestScreen() override;
};
