#include "AllAnalysisProvider.h"

AllAnalysisProvider::AllAnalysisProvider() = default;

AllAnalysisProvider::~AllAnalysisProvider() = default;
