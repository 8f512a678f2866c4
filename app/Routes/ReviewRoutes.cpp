#include "AreaRoutes.h"

#include "DesktopScreen/DeskTopView/ExamQuestionAnswerDesktop.h"
#include "Navigation/AppNavigator.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "Screens/ExamQuestionsAnswerMobile.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"

// Pages and dialogs of the solutions review. Both pages are pushed over the
// current pages with the section rows the selector offers
// (Routes::ReviewArguments), after the opener has started
// ExamQuestionAnswerProveder::loadData.
void registerReviewRoutes()
{
    AppNavigator::registerPage(Routes::ExamQuestionAnswerDesktop, [](const Routes::ReviewArguments& a) {
        return new ExamQuestionAnswerDesktop(state<ExamQuestionAnswerProveder>(),
                                             StateRegistry::instance().navigator(),
                                             a.sections.value<QList<ExamAnalysisModel::Sections>>());
    });
    AppNavigator::registerPage(Routes::ExamQuestionsAnswerMobile, [](const Routes::ReviewArguments& a) {
        return new ExamQuestionsAnswerMobile(state<ExamQuestionAnswerProveder>(),
                                             StateRegistry::instance().navigator(),
                                             a.sections.value<QList<ExamAnalysisModel::Sections>>());
    });
}
