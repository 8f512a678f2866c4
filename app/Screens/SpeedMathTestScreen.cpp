#include "Screens/SpeedMathTestScreen.h"

#include "SpeedMathTestProvider.h"

SpeedMathTestScreen::SpeedMathTestScreen(SpeedMathTestProvider& drill, QWidget* parent)
    : DrillTestScreen(drill, false, QStringLiteral("SpeedMathTestScreen"), parent)
{}

SpeedMathTestScreen::~SpeedMathTestScreen() = default;
