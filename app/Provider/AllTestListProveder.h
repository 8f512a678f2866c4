#pragma once

#include "ChangeNotifier.h"

class AllTestListProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    AllTestListProveder();
    ~AllTestListProveder() override;
};
