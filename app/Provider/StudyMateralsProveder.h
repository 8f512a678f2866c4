#pragma once

#include "ChangeNotifier.h"

class StudyMateralsProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    StudyMateralsProveder();
    ~StudyMateralsProveder() override;
};
