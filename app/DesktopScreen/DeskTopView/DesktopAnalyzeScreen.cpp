#include "DesktopAnalyzeScreen.h"

DesktopAnalyzeScreen::DesktopAnalyzeScreen(AllAnalysisProvider& analysis, MenueProveder& menu, QWidget* parent)
    : OverallAnalysisPage(analysis, menu, true, QStringLiteral("DesktopAnalyzeScreen"), parent)
{}

DesktopAnalyzeScreen::~DesktopAnalyzeScreen() = default;
