#pragma once

#include "ChangeNotifier.h"

class StartTestProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    StartTestProveder();
    ~StartTestProveder() override;
};
