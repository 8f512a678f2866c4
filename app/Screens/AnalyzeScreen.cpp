#include "AnalyzeScreen.h"

AnalyzeScreen::AnalyzeScreen(QWidget* parent) : OverallAnalysisPage(false, QStringLiteral("AnalyzeScreen"), parent)
{}

AnalyzeScreen::~AnalyzeScreen() = default;
