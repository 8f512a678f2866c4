#pragma once

#include "ChangeNotifier.h"

class CoursesDetailsProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    CoursesDetailsProveder();
    ~CoursesDetailsProveder() override;
};
