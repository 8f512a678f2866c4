#pragma once

#include "Screens/OverallAnalysisPage.h"

// The desktop shell's overall analysis page ("Analysis").
class DesktopAnalyzeScreen final : public OverallAnalysisPage
{
    Q_OBJECT
public:
    explicit DesktopAnalyzeScreen(QWidget* parent = nullptr);
    ~DesktopAnalyzeScreen() override;
};
