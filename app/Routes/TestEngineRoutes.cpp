/*
 * Registers the instruction, exam and question pages and the exam dialogs with the app navigator.
 * Each page and dialog built here works on the StartTestProveder state, which carries the test
 * from one screen to the next; only the instruction screen also takes a route argument.
 */
#include "AreaRoutes.h"
#include "Navigation/AppNavigator.h"
#include "Provider/StartTestProvider.h"
#include "Screens/ExamWindow.h"
#include "Screens/InstructionScreen.h"
#include "Screens/InstructionsDialog.h"
#include "Screens/NetworkErrorDialog.h"
#include "Screens/QuestionPaperDialog.h"
#include "Screens/StartExamScreen.h"
#include "Screens/TestQuestions.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"

// Pages and dialogs of the instruction screen, the exam screens and their dialogs.
void registerTestEngineRoutes()
{
    // "test" holds the chosen row as JSON text.
    AppNavigator::registerPage(Routes::InstructionScreen, [](const Routes::InstructionArguments& arguments) {
        return new InstructionScreen(state<StartTestProveder>(), StateRegistry::instance().navigator(),
                                     arguments.test);
    });
    // This page gets no navigator, unlike the other two pages.
    AppNavigator::registerPage(Routes::StartExamScreen,
                               [] { return new StartExamScreen(state<StartTestProveder>()); });
    AppNavigator::registerPage(Routes::QuestionsPage, [] {
        return new QuestionsPage(state<StartTestProveder>(), StateRegistry::instance().navigator());
    });
    AppNavigator::registerDialog(Routes::InstructionsDialog, [] {
        // Dialogs get the exam host window as an argument where the pages get a navigator or
        // nothing.
        return new InstructionsDialog(state<StartTestProveder>(), examHostWindow());
    });
    AppNavigator::registerDialog(Routes::QuestionPaperDialog, [] {
        return new QuestionPaperDialog(state<StartTestProveder>(), examHostWindow());
    });
    // Registered as a plain function, so fromRoute itself receives whatever the navigator passes
    // and builds the dialog.
    AppNavigator::registerDialog(Routes::NetworkErrorDialog, &NetworkErrorDialog::fromRoute);
}
