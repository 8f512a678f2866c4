#include "AreaRoutes.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/MyPrepDesktopPage.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "Screens/MobileTabPages.h"
#include "Screens/MyPrepMobile.h"
#include "State/StateRegistry.h"

// Pages and dialogs of My Prep and its question lists.
void registerMyPrepRoutes()
{
    // The desktop shell's "MyPrepDesktop" key shows this page.
    LayoutPageTable::registerPage(QStringLiteral("MyPrepDesktopPage"), [] {
        return new MyPrepDesktopPage(state<MyPrepsProvider>(), state<LectureProveder>(), state<MenueProveder>());
    });
    // The mobile shell's fifth tab.
    MobileTabPages::registerPage(QStringLiteral("MyPrepMobile"), [] {
        return new MyPrepMobile(state<MyPrepsProvider>(), state<LectureProveder>(), state<MenueProveder>(),
                                StateRegistry::instance().navigator());
    });
}
