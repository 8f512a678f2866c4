#include "DesktopAnalyzeScreen.h"

DesktopAnalyzeScreen::DesktopAnalyzeScreen(QWidget* parent)
    : OverallAnalysisPage(true, QStringLiteral("DesktopAnalyzeScreen"), parent)
{}

DesktopAnalyzeScreen::~DesktopAnalyzeScreen() = default;
