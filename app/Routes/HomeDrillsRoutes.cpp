#include "AreaRoutes.h"

#include "AppNavigator.h"
#include "DesktopScreen/DeskTopView/Dashboard.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "Screens/Home.h"
#include "Screens/MobileTabPages.h"
#include "Screens/SpeedMathTestScreen.h"
#include "Screens/VocabularyScoreScreen.h"
#include "Screens/VocabularyTestScreen.h"

// Pages and dialogs of the dashboard, the mobile home and the drills.
void registerHomeDrillsRoutes()
{
    LayoutPageTable::registerPage("Dashboard", [] { return new Dashboard; });
    LayoutPageTable::registerPage("SpeedMathTestScreen", [] { return new SpeedMathTestScreen; });
    LayoutPageTable::registerPage("VocabularyTestScreen", [] { return new VocabularyTestScreen; });
    MobileTabPages::registerPage("Home", [] { return new Home; });
    AppNavigator::registerPage(Routes::SpeedMathTestScreen, [] { return new SpeedMathTestScreen; });
    AppNavigator::registerPage(Routes::VocabularyTestScreen, [] { return new VocabularyTestScreen; });
    AppNavigator::registerPage(Routes::VocabularyScoreScreen, &VocabularyScoreScreen::fromRoute);
}
