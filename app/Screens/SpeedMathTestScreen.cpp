#include "Screens/SpeedMathTestScreen.h"

#include "SpeedMathTestProvider.h"
#include "StateRegistry.h"

SpeedMathTestScreen::SpeedMathTestScreen(QWidget* parent)
    : DrillTestScreen(state<SpeedMathTestProvider>(), false, QStringLiteral("SpeedMathTestScreen"), parent)
{}

SpeedMathTestScreen::~SpeedMathTestScreen() = default;
