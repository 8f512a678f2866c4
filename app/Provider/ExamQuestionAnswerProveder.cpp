#include "ExamQuestionAnswerProveder.h"

ExamQuestionAnswerProveder::ExamQuestionAnswerProveder() = default;

ExamQuestionAnswerProveder::~ExamQuestionAnswerProveder() = default;
