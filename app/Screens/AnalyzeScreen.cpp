#include "AnalyzeScreen.h"

AnalyzeScreen::AnalyzeScreen(AllAnalysisProvider& analysis, MenueProveder& menu, QWidget* parent)
    : OverallAnalysisPage(analysis, menu, false, QStringLiteral("AnalyzeScreen"), parent)
{}

AnalyzeScreen::~AnalyzeScreen() = default;
