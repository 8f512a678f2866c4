#include "Calculator2.h"

Calculator2::Calculator2(QWidget* parent)
    : Calculator(Sizes{.heightDivisor = 1.8,
                       .expressionSize = 12,
                       .resultSize = 14,
                       .displayGap = 5,
                       .keyLabelSize = 10,
                       .keySpaceH = 2,
                       .keySpaceV = 0,
                       .equalsPadding = 8},
                 parent)
{}

Calculator2::~Calculator2() = default;
