#pragma once

#include "ChangeNotifier.h"

class AllAnalysisProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    AllAnalysisProvider();
    ~AllAnalysisProvider() override;
};
