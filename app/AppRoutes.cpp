/*
 * Fills the tables through which the app opens its screens by name, and builds the two widgets
 * that stand outside them: the splash screen and the root. AppNavigator takes the app-wide pages
 * and dialogs, LayoutPageTable the pages shown inside the desktop shell. Each entry pairs a name
 * with a factory, so registering builds no screen; a screen is made when its factory is called.
 * The factories are also where screens get their dependencies: they take the providers from
 * state<T>() and the navigator, preferences and credentials from StateRegistry, and hand them to
 * the constructors.
 */
#include "AppRoutes.h"

#include "ConstentSplashScreen.h"
#include "DesktopScreen/ChangePasswordScreen.h"
#include "DesktopScreen/DeskTopView/DesktopMyAccountPage.h"
#include "DesktopScreen/DeskTopView/Layout.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/SupportScreen.h"
#include "DesktopScreen/NewForgetPassword.h"
#include "DesktopScreen/NewLoginScreen.h"
#include "DesktopScreen/NewSignUpScreen.h"
#include "DesktopScreen/NewVerificationScreen.h"
#include "Dialogs/AadhaarPopup.h"
#include "Dialogs/AccessBlockedDialog.h"
#include "Dialogs/IdentitySuccessDialog.h"
#include "Dialogs/NewUpdateDialog.h"
#include "Dialogs/OtpPopup.h"
#include "GetStartedPage.h"
#include "LoginScreen/ForegtPasswordScreen.h"
#include "LoginScreen/LoginScreen.h"
#include "LoginScreen/NewPasswordScreen.h"
#include "LoginScreen/RegisterScreen.h"
#include "LoginScreen/VerificationScreen.h"
#include "MyApp.h"
#include "Navigation/AppNavigator.h"
#include "ProfileStepperPage.h"
#include "Provider/AllAnalysisProvider.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/HomeScreenProvider.h"
#include "Provider/LectureProveder.h"
#include "Provider/MenueProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "Provider/OrderListProvider.h"
#include "Provider/StartTestProvider.h"
#include "Routes/AreaRoutes.h"
#include "Screens/EditProfileScreen.h"
#include "Screens/HelpScreen.h"
#include "Screens/MyAccountPage.h"
#include "Screens/MyBottomBarPage.h"
#include "Screens/NotificationScreen.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"
#include "Widgets/SelectExamDialog.h"

// The lambdas capture nothing and look up what they need when they run, so a page gets the shared
// objects as they are at opening time, not as they were at registration. Keep it that way when
// adding a route: a provider fetched out here and captured would tie the page to start-up.
void registerAppRoutes()
{
    // One line per page or dialog: AppNavigator::registerPage(route constant, factory), the factory
    // taking the route's arguments struct (RouteArguments.h) or nothing.
    AppNavigator::registerPage(Routes::NewLoginScreen,
                               [] { return new NewLoginScreen(StateRegistry::instance().navigator()); });
    AppNavigator::registerPage(Routes::GetStartedPage,
                               [] { return new GetStartedPage(StateRegistry::instance().navigator()); });
    AppNavigator::registerPage(Routes::LoginScreen, [] {
        // Unlike NewLoginScreen, this login page is also handed the preferences and the
        // credentials, so a change to either of those affects this factory and the splash
        // screen's.
        return new LoginScreen(StateRegistry::instance().navigator(), StateRegistry::instance().preferences(),
                               StateRegistry::instance().credentials());
    });
    AppNavigator::registerPage(Routes::NewSignUpScreen,
                               [] { return new NewSignUpScreen(StateRegistry::instance().navigator()); });
    AppNavigator::registerPage(Routes::RegisterScreen,
                               [] { return new RegisterScreen(StateRegistry::instance().navigator()); });
    AppNavigator::registerPage(Routes::NewForgetPassword,
                               [] { return new NewForgetPassword(StateRegistry::instance().navigator()); });
    AppNavigator::registerPage(Routes::ForegtPasswordScreen,
                               [] { return new ForegtPasswordScreen(StateRegistry::instance().navigator()); });
    // Both verification pages share VerificationArguments, so a caller fills the same struct
    // whichever of the two it opens. The constructors take the code first and the address second.
    AppNavigator::registerPage(Routes::NewVerificationScreen, [](const Routes::VerificationArguments& a) {
        return new NewVerificationScreen(StateRegistry::instance().navigator(), a.otp, a.email);
    });
    AppNavigator::registerPage(Routes::VerificationScreen, [](const Routes::VerificationArguments& a) {
        return new VerificationScreen(StateRegistry::instance().navigator(), a.otp, a.email);
    });
    // ChangePasswordScreen and NewPasswordScreen likewise share EmailArguments; the address tells
    // the page whose password is being set.
    AppNavigator::registerPage(Routes::ChangePasswordScreen, [](const Routes::EmailArguments& a) {
        return new ChangePasswordScreen(StateRegistry::instance().navigator(), a.email);
    });
    AppNavigator::registerPage(Routes::NewPasswordScreen, [](const Routes::EmailArguments& a) {
        return new NewPasswordScreen(StateRegistry::instance().navigator(), a.email);
    });
    // The index from the route's arguments goes in last, after the four providers. This page and
    // LayoutScreen are handed no navigator, unlike the login and account pages around them.
    AppNavigator::registerPage(Routes::MyBottomBarPage, [](const Routes::TabArguments& a) {
        return new MyBottomBarPage(state<LectureProveder>(), state<AllTestListProveder>(),
                                   state<AllAnalysisProvider>(), state<MyPrepsProvider>(), a.index);
    });
    AppNavigator::registerPage(Routes::LayoutScreen, [] {
        return new LayoutScreen(state<MenueProveder>(), state<HomeScreenProvider>(), state<AllTestListProveder>());
    });
    AppNavigator::registerPage(Routes::HelpScreen,
                               [] { return new HelpScreen(StateRegistry::instance().navigator()); });
    AppNavigator::registerPage(Routes::NotificationScreen, [] {
        return new NotificationScreen(state<HomeScreenProvider>(), StateRegistry::instance().navigator());
    });
    AppNavigator::registerPage(Routes::MyAccountPage, [] {
        return new MyAccountPage(state<HomeScreenProvider>(), state<OrderListProvider>(),
                                 StateRegistry::instance().navigator());
    });
    // EditProfileScreen is registered twice, here under its route constant and below under a plain
    // string for the desktop shell. The two factories pass the same three objects, so a change to
    // the constructor has to be made in both.
    AppNavigator::registerPage(Routes::EditProfileScreen, [] {
        return new EditProfileScreen(state<HomeScreenProvider>(), state<MenueProveder>(),
                                     StateRegistry::instance().navigator());
    });
    // The desktop shell's pages: LayoutPageTable::registerPage("Name", [] { ... });
    LayoutPageTable::registerPage("DesktopMyAccountPage", [] {
        return new DesktopMyAccountPage(state<HomeScreenProvider>(), state<MenueProveder>(),
                                        state<OrderListProvider>());
    });
    // The shell's table is separate from AppNavigator's, so the same name can stand in both
    // without one entry replacing the other. These names are string literals, which the compiler
    // cannot check: a misspelt one still builds.
    LayoutPageTable::registerPage("EditProfileScreen", [] {
        return new EditProfileScreen(state<HomeScreenProvider>(), state<MenueProveder>(),
                                     StateRegistry::instance().navigator());
    });
    LayoutPageTable::registerPage("SupportScreen", [] { return new SupportScreen(state<MenueProveder>()); });
    // Dialog factories that take arguments get a QVariantMap rather than a struct, and a static
    // function of the dialog reads the values out of it. A wrong key in the map is therefore not
    // caught at compile time, as a wrong field of a page's struct would be.
    AppNavigator::registerDialog(Routes::SelectExamDialog, [](const QVariantMap& arguments) {
        return SelectExamDialog::fromRoute(state<AllTestListProveder>(), arguments);
    });
    AppNavigator::registerDialog(Routes::AccessBlockedDialog, [] { return new AccessBlockedDialog; });
    // This dialog is handed just the checks() part of the home provider, not the provider itself.
    AppNavigator::registerDialog(Routes::NewUpdateDialog, [](const QVariantMap& arguments) {
        return NewUpdateDialog::fromArguments(state<HomeScreenProvider>().checks(), arguments);
    });
    // The route constant and the class differ here: the ProfileStepperPage route opens a
    // ProfileStepperDialog.
    AppNavigator::registerDialog(Routes::ProfileStepperPage,
                                 [] { return ProfileStepperDialog::fromRoute(state<HomeScreenProvider>()); });
    AppNavigator::registerDialog(Routes::AadhaarPopup, [](const QVariantMap& arguments) {
        return AadhaarPopup::fromArguments(state<HomeScreenProvider>(), arguments);
    });
    AppNavigator::registerDialog(Routes::OtpPopup, [](const QVariantMap& arguments) {
        return OtpPopup::fromArguments(state<HomeScreenProvider>(), arguments);
    });
    // The static function is itself the factory, with no lambda around it, because it needs no
    // provider added to its arguments.
    AppNavigator::registerDialog(Routes::IdentitySuccessDialog, &IdentitySuccessDialog::fromArguments);
    // Every area's own pages and dialogs.
    registerCatalogueRoutes();
    // These calls run as part of registerAppRoutes, so one call at start-up registers the areas'
    // routes together with those above. A new area needs its own call in this list, or its routes
    // stay unknown.
    registerTestEngineRoutes();
    registerReviewRoutes();
    registerAnalysisRoutes();
    registerHomeDrillsRoutes();
    registerLearningRoutes();
    registerMyPrepRoutes();
    registerCoursesRoutes();
}

// The navigator comes from the caller instead of the registry, so the splash screen opens the next
// page through whichever one it was given. The rest of its dependencies come from the shared
// state.
QWidget* newSplashScreen(Navigator* navigator)
{
    StateRegistry& registry = StateRegistry::instance();
    // Designated initializers have to follow the order in which the fields are declared, so a
    // field moved in the struct must be moved here too. No parent is passed; the widget is
    // returned as a raw pointer for the caller to place.
    return new ConstentSplashScreen({.home = state<HomeScreenProvider>(),
                                     .lists = state<AllTestListProveder>(),
                                     .lectures = state<LectureProveder>(),
                                     .preferences = registry.preferences(),
                                     .credentials = registry.credentials(),
                                     .navigator = navigator});
}

// The root is handed the test provider directly, and as with the splash screen no parent is
// passed.
QWidget* newAppRoot()
{
    return new MyApp(state<StartTestProveder>());
}
