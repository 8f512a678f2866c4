#pragma once

#include "Screens/OverallAnalysisPage.h"

// The desktop shell's overall analysis page ("Analysis").
class DesktopAnalyzeScreen final : public OverallAnalysisPage
{
    Q_OBJECT
public:
    DesktopAnalyzeScreen(AllAnalysisProvider& analysis, MenueProveder& menu, QWidget* parent = nullptr);
    ~DesktopAnalyzeScreen() override;
};
