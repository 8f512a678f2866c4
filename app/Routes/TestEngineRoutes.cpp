#include "AppNavigator.h"
#include "AreaRoutes.h"
#include "Screens/InstructionScreen.h"
#include "Screens/InstructionsDialog.h"
#include "Screens/NetworkErrorDialog.h"
#include "Screens/QuestionPaperDialog.h"
#include "Screens/StartExamScreen.h"
#include "Screens/TestQuestions.h"

// Pages and dialogs of the instruction screen, the exam screens and their dialogs.
void registerTestEngineRoutes()
{
    AppNavigator::registerPage(Routes::InstructionScreen, &InstructionScreen::fromRoute);
    AppNavigator::registerPage(Routes::StartExamScreen, [] { return new StartExamScreen; });
    AppNavigator::registerPage(Routes::QuestionsPage, [] { return new QuestionsPage; });
    AppNavigator::registerDialog(Routes::InstructionsDialog, &InstructionsDialog::fromRoute);
    AppNavigator::registerDialog(Routes::QuestionPaperDialog, &QuestionPaperDialog::fromRoute);
    AppNavigator::registerDialog(Routes::NetworkErrorDialog, &NetworkErrorDialog::fromRoute);
}
