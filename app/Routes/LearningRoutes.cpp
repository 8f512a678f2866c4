#include "AreaRoutes.h"

#include "AccessVideoDialog.h"
#include "AppNavigator.h"
#include "DesktopScreen/DeskTopView/DesktopCounsellingScreen.h"
#include "DesktopScreen/DeskTopView/DesktopLectureScreen.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/StudyMateralsDesktopPage.h"
#include "DesktopScreen/DeskTopView/TodayRcDataPage.h"
#include "DesktopScreen/LectureVideo/CustomAlertDialog.h"
#include "LectureProveder.h"
#include "RouteArguments.h"
#include "Screens/ExamWindow.h"
#include "Screens/LectureHomePage.h"
#include "Screens/LectureSyllabusTopicList.h"
#include "Screens/LectureSyllabusTopicVideo.h"
#include "Screens/MobilePastLectureScreen.h"
#include "Screens/MobileTabPages.h"
#include "Screens/PDFViewPage.h"
#include "Screens/ResourcesPage.h"
#include "Screens/StudyMateralsPage.h"
#include "StateRegistry.h"

#include <QApplication>

// Pages and dialogs of lectures, the video player, the syllabus, study materials and PDFs.
void registerLearningRoutes()
{
    // Lectures and the syllabus.
    LayoutPageTable::registerPage("DesktopLectureScreen", [] { return new DesktopLectureScreen; });
    LayoutPageTable::registerPage("DesktopCounsellingScreen", [] { return new DesktopCounsellingScreen; });
    MobileTabPages::registerPage("LectureHomePage", [] { return new LectureHomePage; });
    AppNavigator::registerPage(Routes::MobilePastLectureScreen, [] { return new MobilePastLectureScreen; });
    AppNavigator::registerPage(Routes::LectureSyllabusTopicList, [](const Routes::TitleArguments& a) {
        return new LectureSyllabusTopicList(a.title);
    });
    // Under their page names: the shell's screen keys "Notes" and "Resources" map to these.
    LayoutPageTable::registerPage("StudyMateralsDesktopPage", [] { return new StudyMateralsDesktopPage; });
    LayoutPageTable::registerPage("ResourcesPage", [] { return new ResourcesPage; });
    LayoutPageTable::registerPage("TodayRcDataPage", [] { return new TodayRcDataPage; });
    AppNavigator::registerPage(Routes::ResourcesPage, [] { return new ResourcesPage; });
    AppNavigator::registerPage(Routes::StudyMateralsPage, [] { return new StudyMateralsPage; });
    AppNavigator::registerPage(Routes::PDFViewPage,
                               [](const Routes::PdfArguments& a) { return new PDFViewPage(a.url, a.title); });
    // The lecture video: the desktop dialog, the mobile page, and the refusal of a watch report.
    AppNavigator::registerDialog(Routes::CustomAlertDialog, &LectureVideo::CustomAlertDialog::fromRoute);
    AppNavigator::registerPage(Routes::LectureSyllabusTopicVideo, &LectureSyllabusTopicVideo::fromRoute);
    AppNavigator::registerDialog(Routes::AccessVideoDialog, [](const Routes::MessageArguments& a) {
        // Over the video dialog when one is open, so it stays in sight beneath.
        QWidget* host = QApplication::activeModalWidget();
        auto* dialog = new AccessVideoDialog(host ? host : examHostWindow(), a.message);
        QObject::connect(dialog, &AccessVideoDialog::acknowledged, dialog, [dialog] {
            state<LectureProveder>().video().acknowledgeVideoAccess();
            dialog->close();
        });
        return dialog;
    });
}
