#include "AppStates.h"

#include "StateLinks.h"

#include "Provider/AllAnalysisProvider.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/CoursesDetailsProveder.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "Provider/GetCartProvider.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/MenusProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "Provider/OrderDetailsProvider.h"
#include "Provider/OrderListProvider.h"
#include "Provider/ResourcesController.h"
#include "Provider/SingleTestAnalysisProveder.h"
#include "Provider/SpeedMathTestProvider.h"
#include "Provider/StartTestProvider.h"
#include "Provider/StudyMateralsProveder.h"
#include "Provider/TestSeriesProveder.h"
#include "Provider/VocabularyTestProvider.h"
#include "State/StateRegistry.h"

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

void setUpAppStates()
{
    registerAppStates(StateRegistry::instance());
    connectStateLinks(StateRegistry::instance());
}
