/*
 * Thin subclass of OverallAnalysisPage: its constructor only forwards its arguments, adding a
 * fixed false flag and the text "AnalyzeScreen".
 */
#include "AnalyzeScreen.h"

AnalyzeScreen::AnalyzeScreen(AllAnalysisProvider& analysis, MenueProveder& menu, Navigator* navigator,
                             QWidget* parent)
    : OverallAnalysisPage(analysis, menu, navigator, false, QStringLiteral("AnalyzeScreen"), parent)
{}

AnalyzeScreen::~AnalyzeScreen() = default;
