#include "Screens/SpeedMathTestScreen.h"

#include "SpeedMathTestProvider.h"

SpeedMathTestScreen::SpeedMathTestScreen(SpeedMathTestProvider& drill, MenueProveder& menu, Navigator* navigator,
                                         QWidget* parent)
    : DrillTestScreen(drill, menu, navigator, false, QStringLiteral("SpeedMathTestScreen"), parent)
{}

SpeedMathTestScreen::~SpeedMathTestScreen() = default;
