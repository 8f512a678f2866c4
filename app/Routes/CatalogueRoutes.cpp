#include "AreaRoutes.h"

#include "DesktopScreen/DeskTopView/AllTestScreen.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/TestScreen.h"
#include "Screens/MobileAllTestScreen.h"
#include "Screens/MobileTabPages.h"

// Pages and dialogs of the test lists and the series section page.
void registerCatalogueRoutes()
{
    // The desktop shell's "Test": the test list page, or the series section page.
    LayoutPageTable::registerPage("AllTestScreen", [] { return new AllTestScreen; });
    LayoutPageTable::registerPage("TestScreen", [] { return new TestScreen; });
    // The mobile shell's "Test" tab.
    MobileTabPages::registerPage("MobileAllTestScreen", [] { return new MobileAllTestScreen; });
}
