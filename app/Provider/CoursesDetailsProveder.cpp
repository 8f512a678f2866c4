#include "CoursesDetailsProveder.h"

CoursesDetailsProveder::CoursesDetailsProveder() = default;

CoursesDetailsProveder::~CoursesDetailsProveder() = default;
