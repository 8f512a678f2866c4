#include "AreaRoutes.h"
#include "DesktopScreen/DeskTopView/DesktopAnalyzeScreen.h"
#include "DesktopScreen/DeskTopView/DesktopLectuerAnalyis.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "Navigation/AppNavigator.h"
#include "Provider/AllAnalysisProvider.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/SingleTestAnalysisProveder.h"
#include "Screens/AnalyzeScreen.h"
#include "Screens/MobileTabPages.h"
#include "Screens/SingleTestAnalyze.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"

namespace {

SingleTestAnalyze* singleTestAnalyze(int fromSubmit)
{
    return new SingleTestAnalyze(state<SingleTestAnalysisProveder>(), state<AllTestListProveder>(),
                                 state<LectureProveder>(), state<MenueProveder>(),
                                 StateRegistry::instance().navigator(), fromSubmit);
}

} // namespace

// Pages and dialogs of the single-test and overall analysis pages.
void registerAnalysisRoutes()
{
    // The desktop shell's page opens without a submit behind it.
    LayoutPageTable::registerPage(QStringLiteral("SingleTestAnalyze"), [] { return singleTestAnalyze(0); });
    AppNavigator::registerPage(Routes::SingleTestAnalyze, [](const Routes::AnalysisArguments& arguments) {
        return singleTestAnalyze(arguments.fromSubmit);
    });
    // The overall analysis: the side menu's "Analysis" and the Analyse tab.
    LayoutPageTable::registerPage(QStringLiteral("DesktopAnalyzeScreen"), [] {
        return new DesktopAnalyzeScreen(state<AllAnalysisProvider>(), state<MenueProveder>());
    });
    MobileTabPages::registerPage(QStringLiteral("AnalyzeScreen"), [] {
        return new AnalyzeScreen(state<AllAnalysisProvider>(), state<MenueProveder>(),
                                 StateRegistry::instance().navigator());
    });
    // The demo page on sample data: in the page table, reached by no control.
    LayoutPageTable::registerPage(QStringLiteral("DesktopLectuerAnalyis"),
                                  [] { return new DesktopLectuerAnalyis::DesktopLectuerAnalyis; });
}
