#pragma once

#include "ChangeNotifier.h"

class MenueProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    MenueProveder();
    ~MenueProveder() override;
};
