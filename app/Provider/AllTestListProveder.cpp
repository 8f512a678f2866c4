#include "AllTestListProveder.h"

AllTestListProveder::AllTestListProveder() = default;

AllTestListProveder::~AllTestListProveder() = default;
