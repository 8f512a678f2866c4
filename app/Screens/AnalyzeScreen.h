#pragma once

#include "OverallAnalysisPage.h"

// The mobile shell's Analyse tab: the overall analysis under an app bar,
// scrolling as one column.
class AnalyzeScreen final : public OverallAnalysisPage
{
    Q_OBJECT
public:
    AnalyzeScreen(AllAnalysisProvider& analysis, MenueProveder& menu, Navigator* navigator,
                  QWidget* parent = nullptr);
    ~AnalyzeScreen() override;
};
