#include "DesktopAnalyzeScreen.h"

DesktopAnalyzeScreen::DesktopAnalyzeScreen(AllAnalysisProvider& analysis, MenueProveder& menu, QWidget* parent)
    // Home on the desktop is the shell's menu switch; no navigator needed.
    : OverallAnalysisPage(analysis, menu, nullptr, true, QStringLiteral("DesktopAnalyzeScreen"), parent)
{}

DesktopAnalyzeScreen::~DesktopAnalyzeScreen() = default;
