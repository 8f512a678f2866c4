#include "AppNavigator.h"
#include "AreaRoutes.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "Screens/SingleTestAnalyze.h"

// Pages and dialogs of the single-test and overall analysis pages.
void registerAnalysisRoutes()
{
    // The desktop shell's page opens without a submit behind it.
    LayoutPageTable::registerPage(QStringLiteral("SingleTestAnalyze"), [] { return new SingleTestAnalyze(0); });
    AppNavigator::registerPage(QStringLiteral("SingleTestAnalyze"), [](const QVariantMap& arguments) {
        return new SingleTestAnalyze(arguments.value(QStringLiteral("fromSubmit")).toInt());
    });
}
