#include "LectureProveder.h"

LectureProveder::LectureProveder() = default;

LectureProveder::~LectureProveder() = default;
