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
    // "test": the chosen row of a test list, as JSON text.
    AppNavigator::registerPage("InstructionScreen", &InstructionScreen::fromRoute);
    AppNavigator::registerPage("StartExamScreen", [](const QVariantMap&) { return new StartExamScreen; });
    AppNavigator::registerPage("QuestionsPage", [](const QVariantMap&) { return new QuestionsPage; });
    AppNavigator::registerDialog("InstructionsDialog", &InstructionsDialog::fromRoute);
    AppNavigator::registerDialog("QuestionPaperDialog", &QuestionPaperDialog::fromRoute);
    AppNavigator::registerDialog("NetworkErrorDialog", &NetworkErrorDialog::fromRoute);
}
