/*
 * Registers the dashboard, the mobile home and the drill pages with the desktop page table, the
 * mobile tabs and the app navigator. Each entry pairs a name or route with a function that creates
 * the page and hands it its states and the navigator. The two drills share one such function
 * between their desktop page and their pushed page, so both ways of opening get the same
 * arguments.
 */
#include "AreaRoutes.h"

#include "DesktopScreen/DeskTopView/Dashboard.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "Navigation/AppNavigator.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/CoursesDetailsProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/SpeedMathTestProvider.h"
#include "Provider/VocabularyTestProvider.h"
#include "Screens/Home.h"
#include "Screens/MobileTabPages.h"
#include "Screens/SpeedMathTestScreen.h"
#include "Screens/VocabularyScoreScreen.h"
#include "Screens/VocabularyTestScreen.h"
#include "State/StateRegistry.h"

// Pages and dialogs of the dashboard, the mobile home and the drills.
void registerHomeDrillsRoutes()
{
    // The drills open as a desktop shell page and as a pushed page alike.
    const auto speedMath = [] {
        // Each call creates a new screen. The lambda captures nothing, so the copies held by the
        // registrations do not depend on this function's locals.
        return new SpeedMathTestScreen(state<SpeedMathTestProvider>(), state<MenueProveder>(),
                                       StateRegistry::instance().navigator());
    };
    const auto vocabulary = [] {
        return new VocabularyTestScreen(state<VocabularyTestProvider>(), state<MenueProveder>(),
                                        StateRegistry::instance().navigator());
    };
    LayoutPageTable::registerPage("Dashboard", [] {
        // The states travel in one struct. Its designated initializers must keep the order in
        // which the struct declares its fields, or the code does not compile.
        return new Dashboard(
            {
                .home = state<HomeScreenProvider>(),
                .speedMath = state<SpeedMathTestProvider>(),
                .vocabulary = state<VocabularyTestProvider>(),
                .lectures = state<LectureProveder>(),
                .courses = state<CoursesDetailsProveder>(),
                .menu = state<MenueProveder>(),
                .preferences = StateRegistry::instance().preferences(),
            },
            StateRegistry::instance().navigator());
    });
    LayoutPageTable::registerPage("SpeedMathTestScreen", speedMath);
    LayoutPageTable::registerPage("VocabularyTestScreen", vocabulary);
    MobileTabPages::registerPage("Home", [] {
        // Takes the same states as the dashboard plus the test lists. A state added for something
        // shown on both pages has to be added in both places.
        return new Home(
            {
                .home = state<HomeScreenProvider>(),
                .lists = state<AllTestListProveder>(),
                .speedMath = state<SpeedMathTestProvider>(),
                .vocabulary = state<VocabularyTestProvider>(),
                .lectures = state<LectureProveder>(),
                .courses = state<CoursesDetailsProveder>(),
                .menu = state<MenueProveder>(),
                .preferences = StateRegistry::instance().preferences(),
            },
            StateRegistry::instance().navigator());
    });
    // The same two lambdas again, now under route keys, so a new constructor argument for a drill
    // screen is added once, above.
    AppNavigator::registerPage(Routes::SpeedMathTestScreen, speedMath);
    AppNavigator::registerPage(Routes::VocabularyTestScreen, vocabulary);
    // The score screen is the one page here that takes route arguments. They arrive as an untyped
    // QVariantMap, and fromRoute is left to read them, so its keys must match what the opener puts
    // in.
    AppNavigator::registerPage(Routes::VocabularyScoreScreen, [](const QVariantMap& arguments) {
        return VocabularyScoreScreen::fromRoute(state<MenueProveder>(), StateRegistry::instance().navigator(),
                                                arguments);
    });
}
