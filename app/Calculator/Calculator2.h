#pragma once

#include "Calculate.h"

// The compact calculator of the mobile exam screen: the same keys and
// behaviour in smaller sizes.
class Calculator2 final : public Calculator
{
    Q_OBJECT
public:
    explicit Calculator2(QWidget* parent = nullptr);
    ~Calculator2() override;
};
