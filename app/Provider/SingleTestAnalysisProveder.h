#pragma once

#include "ChangeNotifier.h"

class SingleTestAnalysisProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    SingleTestAnalysisProveder();
    ~SingleTestAnalysisProveder() override;
};
