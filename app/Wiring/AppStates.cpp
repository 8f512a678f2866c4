#include "AppStates.h"

#include "AllAnalysisProvider.h"
#include "AllTestListProveder.h"
#include "CoursesDetailsProveder.h"
#include "ExamQuestionAnswerProveder.h"
#include "GetCartProvider.h"
#include "HomeScreenProvider.h"
#include "LectureProveder.h"
#include "MenueProveder.h"
#include "MenusProveder.h"
#include "MyPrepsProvider.h"
#include "OrderDetailsProvider.h"
#include "OrderListProvider.h"
#include "ResourcesController.h"
#include "SingleTestAnalysisProveder.h"
#include "SpeedMathTestProvider.h"
#include "StartTestProvider.h"
#include "StateRegistry.h"
#include "StudyMateralsProveder.h"
#include "TestSeriesProveder.h"
#include "VocabularyTestProvider.h"

void registerAppStates(StateRegistry& registry)
{
    registry.add<LectureProveder>();
    registry.add<AllTestListProveder>();
    registry.add<CoursesDetailsProveder>();
    registry.add<TestSeriesProveder>();
    registry.add<GetCartProvider>();
    registry.add<OrderDetailsProvider>();
    registry.add<OrderListProvider>();
    registry.add<StartTestProveder>();
    registry.add<HomeScreenProvider>();
    registry.add<MenusProveder>();
    registry.add<VocabularyTestProvider>();
    registry.add<SpeedMathTestProvider>();
    registry.add<MenueProveder>();
    registry.add<StudyMateralsProveder>();
    registry.add<SingleTestAnalysisProveder>();
    registry.add<AllAnalysisProvider>();
    registry.add<ExamQuestionAnswerProveder>();
    registry.add<ResourcesController>();
    registry.add<MyPrepsProvider>();
}
