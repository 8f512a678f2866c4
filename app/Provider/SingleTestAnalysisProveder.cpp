#include "SingleTestAnalysisProveder.h"

SingleTestAnalysisProveder::SingleTestAnalysisProveder() = default;

SingleTestAnalysisProveder::~SingleTestAnalysisProveder() = default;
