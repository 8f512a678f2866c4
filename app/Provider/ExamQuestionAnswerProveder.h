#pragma once

#include "ChangeNotifier.h"

class ExamQuestionAnswerProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    ExamQuestionAnswerProveder();
    ~ExamQuestionAnswerProveder() override;
};
