#pragma once

// The state objects the Learn pages and their lecture actions are handed, as
// the app's route factories fetch them from the registry.
#include "Provider/CoursesDetailsProveder.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/SingleTestAnalysisProveder.h"
#include "State/StateRegistry.h"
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
