#pragma once

#include "ChangeNotifier.h"

class LectureProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    LectureProveder();
    ~LectureProveder() override;
};
