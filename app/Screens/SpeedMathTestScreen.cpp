/*
 * Binds a SpeedMathTestProvider to the shared DrillTestScreen, passing false and a fixed name; it
 * adds no behaviour of its own.
 */
#include "Screens/SpeedMathTestScreen.h"

#include "Provider/SpeedMathTestProvider.h"

SpeedMathTestScreen::SpeedMathTestScreen(SpeedMathTestProvider& drill, MenueProveder& menu, Navigator* navigator,
                                         QWidget* parent)
    : DrillTestScreen(drill, menu, navigator, false, QStringLiteral("SpeedMathTestScreen"), parent)
{}

SpeedMathTestScreen::~SpeedMathTestScreen() = default;
