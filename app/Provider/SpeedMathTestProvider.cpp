#include "SpeedMathTestProvider.h"

SpeedMathTestProvider::SpeedMathTestProvider() = default;

SpeedMathTestProvider::~SpeedMathTestProvider() = default;
