#include "AreaRoutes.h"

#include "AllTestListProveder.h"
#include "AppNavigator.h"
#include "DesktopScreen/DeskTopView/Dashboard.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "HomeScreenProvider.h"
#include "LectureProveder.h"
#include "MenueProveder.h"
#include "Screens/Home.h"
#include "Screens/MobileTabPages.h"
#include "Screens/SpeedMathTestScreen.h"
#include "Screens/VocabularyScoreScreen.h"
#include "Screens/VocabularyTestScreen.h"
#include "SpeedMathTestProvider.h"
#include "StateRegistry.h"
#include "VocabularyTestProvider.h"

// Pages and dialogs of the dashboard, the mobile home and the drills.
void registerHomeDrillsRoutes()
{
    LayoutPageTable::registerPage("Dashboard", [] {
        return new Dashboard(state<HomeScreenProvider>(), state<SpeedMathTestProvider>(),
                             state<VocabularyTestProvider>(), state<LectureProveder>(),
                             StateRegistry::instance().preferences());
    });
    LayoutPageTable::registerPage("SpeedMathTestScreen", [] {
        return new SpeedMathTestScreen(state<SpeedMathTestProvider>(), state<MenueProveder>(),
                                       StateRegistry::instance().navigator());
    });
    LayoutPageTable::registerPage("VocabularyTestScreen", [] {
        return new VocabularyTestScreen(state<VocabularyTestProvider>(), state<MenueProveder>(),
                                        StateRegistry::instance().navigator());
    });
    MobileTabPages::registerPage("Home", [] {
        return new Home(
            {
                .home = state<HomeScreenProvider>(),
                .lists = state<AllTestListProveder>(),
                .speedMath = state<SpeedMathTestProvider>(),
                .vocabulary = state<VocabularyTestProvider>(),
                .lectures = state<LectureProveder>(),
                .preferences = StateRegistry::instance().preferences(),
            },
            StateRegistry::instance().navigator());
    });
    AppNavigator::registerPage(Routes::SpeedMathTestScreen, [] {
        return new SpeedMathTestScreen(state<SpeedMathTestProvider>(), state<MenueProveder>(),
                                       StateRegistry::instance().navigator());
    });
    AppNavigator::registerPage(Routes::VocabularyTestScreen, [] {
        return new VocabularyTestScreen(state<VocabularyTestProvider>(), state<MenueProveder>(),
                                        StateRegistry::instance().navigator());
    });
    AppNavigator::registerPage(Routes::VocabularyScoreScreen, [](const QVariantMap& arguments) {
        return VocabularyScoreScreen::fromRoute(state<MenueProveder>(), StateRegistry::instance().navigator(),
                                                arguments);
    });
}
