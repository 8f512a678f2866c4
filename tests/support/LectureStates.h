#pragma once

// The state objects the Learn pages and their lecture actions are handed, as
// the app's route factories fetch them from the registry.
#include "CoursesDetailsProveder.h"
#include "ExamQuestionAnswerProveder.h"
#include "HomeScreenProvider.h"
#include "LectureProveder.h"
#include "MenueProveder.h"
#include "SingleTestAnalysisProveder.h"
#include "StateRegistry.h"
#include "Widgets/LectureActions.h"

inline LectureActions::States registeredLectureStates()
{
    return {.lectures = state<LectureProveder>(),
            .home = state<HomeScreenProvider>(),
            .courses = state<CoursesDetailsProveder>(),
            .menu = state<MenueProveder>(),
            .answers = state<ExamQuestionAnswerProveder>(),
            .analysis = state<SingleTestAnalysisProveder>()};
}
