#pragma once

#include "ChangeNotifier.h"

class TestSeriesProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    TestSeriesProveder();
    ~TestSeriesProveder() override;
};
