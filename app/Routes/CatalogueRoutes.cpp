#include "AreaRoutes.h"

#include "DesktopScreen/DeskTopView/AllTestScreen.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/TestScreen.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/TestSeriesProveder.h"
#include "Screens/MobileAllTestScreen.h"
#include "Screens/MobileTabPages.h"
#include "State/StateRegistry.h"

// Pages and dialogs of the test lists and the series section page.
void registerCatalogueRoutes()
{
    // The desktop shell's "Test": the test list page, or the series section page.
    LayoutPageTable::registerPage("AllTestScreen", [] {
        return new AllTestScreen(state<AllTestListProveder>(), state<TestSeriesProveder>(),
                                 state<MenueProveder>());
    });
    LayoutPageTable::registerPage("TestScreen", [] {
        return new TestScreen(state<TestSeriesProveder>(), state<AllTestListProveder>(), state<MenueProveder>());
    });
    // The mobile shell's "Test" tab.
    MobileTabPages::registerPage("MobileAllTestScreen", [] {
        return new MobileAllTestScreen(state<AllTestListProveder>(), state<TestSeriesProveder>(),
                                       StateRegistry::instance().navigator());
    });
}
