#include "TestSeriesProveder.h"

TestSeriesProveder::TestSeriesProveder() = default;

TestSeriesProveder::~TestSeriesProveder() = default;
