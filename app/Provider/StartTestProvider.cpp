#include "StartTestProvider.h"

StartTestProveder::StartTestProveder() = default;

StartTestProveder::~StartTestProveder() = default;
