#include "AppNavigator.h"
#include "AreaRoutes.h"
#include "DesktopScreen/DeskTopView/DesktopAnalyzeScreen.h"
#include "DesktopScreen/DeskTopView/DesktopLectuerAnalyis.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "RouteArguments.h"
#include "Screens/AnalyzeScreen.h"
#include "Screens/MobileTabPages.h"
#include "Screens/SingleTestAnalyze.h"

// Pages and dialogs of the single-test and overall analysis pages.
void registerAnalysisRoutes()
{
    // The desktop shell's page opens without a submit behind it.
    LayoutPageTable::registerPage(QStringLiteral("SingleTestAnalyze"), [] { return new SingleTestAnalyze(0); });
    AppNavigator::registerPage(Routes::SingleTestAnalyze, [](const Routes::AnalysisArguments& arguments) {
        return new SingleTestAnalyze(arguments.fromSubmit);
    });
    // The overall analysis: the side menu's "Analysis" and the Analyse tab.
    LayoutPageTable::registerPage(QStringLiteral("DesktopAnalyzeScreen"), [] { return new DesktopAnalyzeScreen; });
    MobileTabPages::registerPage(QStringLiteral("AnalyzeScreen"), [] { return new AnalyzeScreen; });
    // The demo page on sample data: in the page table, reached by no control.
    LayoutPageTable::registerPage(QStringLiteral("DesktopLectuerAnalyis"),
                                  [] { return new DesktopLectuerAnalyis::DesktopLectuerAnalyis; });
}
