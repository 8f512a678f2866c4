#pragma once

#include "Screens/DrillTestScreen.h"

class SpeedMathTestProvider;

// The speed-maths drill page ("speed-math" on the desktop).
class SpeedMathTestScreen final : public DrillTestScreen
{
    Q_OBJECT
public:
    SpeedMathTestScreen(SpeedMathTestProvider& drill, MenueProveder& menu, Navigator* navigator,
                        QWidget* parent = nullptr);
    ~SpeedMathTestScreen() override;
};
