/*
 * Registers the lecture, syllabus, study material, PDF and video pages and dialogs with the
 * desktop page table, the mobile tabs and the app navigator. Two local helpers gather what many of
 * these pages need: the bundle of lecture states and the navigator. Pages opened with data receive
 * it as typed route arguments, which the functions here unpack into constructor arguments. The
 * access dialog does more than get built: its acknowledgement is also wired back to the lecture
 * state.
 */
#include "AreaRoutes.h"

#include "DesktopScreen/DeskTopView/DesktopCounsellingScreen.h"
#include "DesktopScreen/DeskTopView/DesktopLectureScreen.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/StudyMateralsDesktopPage.h"
#include "DesktopScreen/DeskTopView/TodayRcDataPage.h"
#include "DesktopScreen/LectureVideo/CustomAlertDialog.h"
#include "Dialogs/AccessVideoDialog.h"
#include "Navigation/AppNavigator.h"
#include "Provider/CoursesDetailsProveder.h"
#include "Provider/ExamQuestionAnswerProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/ResourcesController.h"
#include "Provider/SingleTestAnalysisProveder.h"
#include "Provider/StudyMateralsProveder.h"
#include "Screens/ExamWindow.h"
#include "Screens/LectureHomePage.h"
#include "Screens/LectureSyllabusTopicList.h"
#include "Screens/LectureSyllabusTopicVideo.h"
#include "Screens/MobilePastLectureScreen.h"
#include "Screens/MobileTabPages.h"
#include "Screens/PDFViewPage.h"
#include "Screens/ResourcesPage.h"
#include "Screens/StudyMateralsPage.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"

#include <QApplication>

namespace {

// What the lecture actions of the Learn pages work on.
LectureActions::States lectureStates()
{
    // Built afresh on each call, so a page gets the states as they are looked up when it is
    // created. The fields must stay in the order LectureActions::States declares them. A state
    // added here reaches the four pages that take this bundle.
    return {.lectures = state<LectureProveder>(),
            .home = state<HomeScreenProvider>(),
            .courses = state<CoursesDetailsProveder>(),
            .menu = state<MenueProveder>(),
            .answers = state<ExamQuestionAnswerProveder>(),
            .analysis = state<SingleTestAnalysisProveder>()};
}

// Looked up on each call and not kept in a static, so registration itself does not need the
// navigator to exist yet.
Navigator* navigator()
{
    return StateRegistry::instance().navigator();
}

} // namespace

// Pages and dialogs of lectures, the video player, the syllabus, study materials and PDFs.
void registerLearningRoutes()
{
    // Lectures and the syllabus.
    LayoutPageTable::registerPage("DesktopLectureScreen", [] {
        return new DesktopLectureScreen(lectureStates(), state<StudyMateralsProveder>(),
                                        state<ResourcesController>(), navigator());
    });
    LayoutPageTable::registerPage("DesktopCounsellingScreen",
                                  [] { return new DesktopCounsellingScreen(state<LectureProveder>()); });
    MobileTabPages::registerPage("LectureHomePage", [] {
        // The same four arguments as DesktopLectureScreen above; a dependency added to one of the
        // two lecture pages is probably wanted in the other.
        return new LectureHomePage(lectureStates(), state<StudyMateralsProveder>(), state<ResourcesController>(),
                                   navigator());
    });
    AppNavigator::registerPage(Routes::MobilePastLectureScreen,
                               [] { return new MobilePastLectureScreen(lectureStates(), navigator()); });
    // The list gets only a title to tell which topic was opened, so the opener must pass it in
    // TitleArguments.
    AppNavigator::registerPage(Routes::LectureSyllabusTopicList, [](const Routes::TitleArguments& a) {
        return new LectureSyllabusTopicList(lectureStates(), navigator(), a.title);
    });
    // Under their page names: the shell's screen keys "Notes" and "Resources" map to these.
    LayoutPageTable::registerPage("StudyMateralsDesktopPage", [] {
        return new StudyMateralsDesktopPage(state<StudyMateralsProveder>(), state<MenueProveder>());
    });
    LayoutPageTable::registerPage("ResourcesPage", [] {
        return new ResourcesPage(state<ResourcesController>(), state<MenueProveder>(), navigator());
    });
    LayoutPageTable::registerPage("TodayRcDataPage", [] {
        return new TodayRcDataPage(state<HomeScreenProvider>(), state<MenueProveder>());
    });
    // The same page as in the page table above, here for opening as a route. The two builders are
    // separate, so a new constructor argument has to be added to both.
    AppNavigator::registerPage(Routes::ResourcesPage, [] {
        return new ResourcesPage(state<ResourcesController>(), state<MenueProveder>(), navigator());
    });
    AppNavigator::registerPage(Routes::StudyMateralsPage, [] {
        return new StudyMateralsPage(state<StudyMateralsProveder>(), state<HomeScreenProvider>(), navigator());
    });
    AppNavigator::registerPage(Routes::PDFViewPage, [](const Routes::PdfArguments& a) {
        return new PDFViewPage(navigator(), a.url, a.title);
    });
    // The lecture video: the desktop dialog, the mobile page, and the refusal of a watch report.
    AppNavigator::registerDialog(Routes::CustomAlertDialog, [](const Routes::LectureVideoArguments& video) {
        // Same LectureVideoArguments as the mobile page below but in another order: here the id
        // comes before url, title and topic, there after them. Check each constructor before
        // moving or copying arguments.
        return new LectureVideo::CustomAlertDialog(state<LectureProveder>(), examHostWindow(), video.id, video.url,
                                                   video.title, video.topic, video.tracking, video.type);
    });
    AppNavigator::registerPage(Routes::LectureSyllabusTopicVideo, [](const Routes::LectureVideoArguments& video) {
        return new LectureSyllabusTopicVideo(state<LectureProveder>(), navigator(), video.url, video.title,
                                             video.topic, video.id, video.tracking, video.type);
    });
    AppNavigator::registerDialog(Routes::AccessVideoDialog, [](const Routes::MessageArguments& a) {
        // Over the video dialog when one is open, so it stays in sight beneath.
        QWidget* host = QApplication::activeModalWidget();
        // activeModalWidget returns null when no modal window is open; the exam host window is
        // then the parent.
        auto* dialog = new AccessVideoDialog(host ? host : examHostWindow(), a.message);
        // The dialog is also the context object, so Qt drops the connection when the dialog is
        // destroyed and the lambda cannot run with a dead pointer.
        QObject::connect(dialog, &AccessVideoDialog::acknowledged, dialog, [dialog] {
            // The lecture state is told first and the dialog closes after that, so the
            // acknowledgement is recorded while the dialog is still open.
            state<LectureProveder>().video().acknowledgeVideoAccess();
            dialog->close();
        });
        return dialog;
    });
}
