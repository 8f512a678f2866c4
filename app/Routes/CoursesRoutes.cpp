/*
 * Registers the course and order pages, each under a name or route with a function that builds a
 * new page. States and navigator are looked up inside those functions, so this happens when a page
 * is built and not at registration.
 */
#include "AreaRoutes.h"

#include "DesktopScreen/DeskTopView/CoursesListScreen.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/PopularCouresDetails.h"
#include "DesktopScreen/DeskTopView/PopularCouresScreen.h"
#include "Model/OrderListModel.h"
#include "Navigation/AppNavigator.h"
#include "Provider/CoursesDetailsProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/OrderListProvider.h"
#include "Screens/CoursesScreen.h"
#include "Screens/OrderList.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"

// Pages and dialogs of course information, orders and cart.
void registerCoursesRoutes()
{
    // The desktop shell's "CourseList" and "My Course".
    LayoutPageTable::registerPage("CoursesListScreen",
                                  [] { return new CoursesListScreen(state<CoursesDetailsProveder>()); });
    // Asks for the same OrderListProvider state as the Routes::OrderList page below, so a change
    // to that provider touches both order pages.
    LayoutPageTable::registerPage("PopularCouresScreen", [] {
        return new PopularCouresScreen(state<OrderListProvider>(), state<MenueProveder>(),
                                       StateRegistry::instance().navigator());
    });
    // Full pages: the mobile course page and order list, and an order's details.
    AppNavigator::registerPage(Routes::CoursesScreen, [] {
        return new CoursesScreen(state<CoursesDetailsProveder>(), StateRegistry::instance().navigator());
    });
    AppNavigator::registerPage(Routes::OrderList, [] {
        return new OrderList(state<OrderListProvider>(), StateRegistry::instance().navigator());
    });
    // Unlike the pages above, this one gets no state: the id and the order come from the route
    // arguments, so the opener has to supply them.
    AppNavigator::registerPage(Routes::PopularCouresDetails, [](const Routes::CourseDetailsArguments& a) {
        return new PopularCouresDetails(StateRegistry::instance().navigator(), a.id, a.order);
    });
}
