#include "AreaRoutes.h"

#include "AppNavigator.h"
#include "DesktopScreen/DeskTopView/ExamQuestionAnswerDesktop.h"
#include "Screens/ExamQuestionsAnswerMobile.h"

namespace {

// The "sections" argument: the section rows the selector offers.
QList<ExamAnalysisModel::Sections> sectionList(const QVariantMap& arguments)
{
    return arguments.value(QStringLiteral("sections")).value<QList<ExamAnalysisModel::Sections>>();
}

} // namespace

// Pages and dialogs of the solutions review. Both pages are pushed over the
// current pages with the argument "sections", a
// QList<ExamAnalysisModel::Sections> (QVariant::fromValue), after the
// opener has started ExamQuestionAnswerProveder::loadData.
void registerReviewRoutes()
{
    AppNavigator::registerPage(QStringLiteral("ExamQuestionAnswerDesktop"), [](const QVariantMap& arguments) {
        return new ExamQuestionAnswerDesktop(sectionList(arguments));
    });
    AppNavigator::registerPage(QStringLiteral("ExamQuestionsAnswerMobile"), [](const QVariantMap& arguments) {
        return new ExamQuestionsAnswerMobile(sectionList(arguments));
    });
}
