#include "AppRoutes.h"

#include "AadhaarPopup.h"
#include "AccessBlockedDialog.h"
#include "AppNavigator.h"
#include "AreaRoutes.h"
#include "DesktopScreen/ChangePasswordScreen.h"
#include "DesktopScreen/DeskTopView/DesktopMyAccountPage.h"
#include "DesktopScreen/DeskTopView/Layout.h"
#include "DesktopScreen/DeskTopView/LayoutPageTable.h"
#include "DesktopScreen/DeskTopView/SupportScreen.h"
#include "DesktopScreen/NewForgetPassword.h"
#include "DesktopScreen/NewLoginScreen.h"
#include "DesktopScreen/NewSignUpScreen.h"
#include "DesktopScreen/NewVerificationScreen.h"
#include "GetStartedPage.h"
#include "IdentitySuccessDialog.h"
#include "LoginScreen/ForegtPasswordScreen.h"
#include "LoginScreen/LoginScreen.h"
#include "LoginScreen/NewPasswordScreen.h"
#include "LoginScreen/RegisterScreen.h"
#include "LoginScreen/VerificationScreen.h"
#include "NewUpdateDialog.h"
#include "OtpPopup.h"
#include "ProfileStepperPage.h"
#include "Screens/EditProfileScreen.h"
#include "Screens/HelpScreen.h"
#include "Screens/MyAccountPage.h"
#include "Screens/MyBottomBarPage.h"
#include "Screens/NotificationScreen.h"
#include "Widgets/SelectExamDialog.h"

void registerAppRoutes()
{
    // One line per page or dialog: AppNavigator::registerPage("Name", [](const QVariantMap&) { ... });
    AppNavigator::registerPage("NewLoginScreen", [](const QVariantMap&) { return new NewLoginScreen; });
    AppNavigator::registerPage("GetStartedPage", [](const QVariantMap&) { return new GetStartedPage; });
    AppNavigator::registerPage("LoginScreen", [](const QVariantMap&) { return new LoginScreen; });
    AppNavigator::registerPage("NewSignUpScreen", [](const QVariantMap&) { return new NewSignUpScreen; });
    AppNavigator::registerPage("RegisterScreen", [](const QVariantMap&) { return new RegisterScreen; });
    AppNavigator::registerPage("NewForgetPassword", [](const QVariantMap&) { return new NewForgetPassword; });
    AppNavigator::registerPage("ForegtPasswordScreen",
                               [](const QVariantMap&) { return new ForegtPasswordScreen; });
    AppNavigator::registerPage("NewVerificationScreen", [](const QVariantMap& a) {
        return new NewVerificationScreen(a.value("otp"), a.value("email").toString());
    });
    AppNavigator::registerPage("VerificationScreen", [](const QVariantMap& a) {
        return new VerificationScreen(a.value("otp"), a.value("email").toString());
    });
    AppNavigator::registerPage("ChangePasswordScreen", [](const QVariantMap& a) {
        return new ChangePasswordScreen(a.value("email").toString());
    });
    AppNavigator::registerPage("NewPasswordScreen", [](const QVariantMap& a) {
        return new NewPasswordScreen(a.value("email").toString());
    });
    AppNavigator::registerPage("MyBottomBarPage",
                               [](const QVariantMap& a) { return new MyBottomBarPage(a.value("index").toInt()); });
    AppNavigator::registerPage("LayoutScreen", [](const QVariantMap&) { return new LayoutScreen; });
    AppNavigator::registerPage("HelpScreen", [](const QVariantMap&) { return new HelpScreen; });
    AppNavigator::registerPage("NotificationScreen", [](const QVariantMap&) { return new NotificationScreen; });
    AppNavigator::registerPage("MyAccountPage", [](const QVariantMap&) { return new MyAccountPage; });
    AppNavigator::registerPage("EditProfileScreen", [](const QVariantMap&) { return new EditProfileScreen; });
    // The desktop shell's pages: LayoutPageTable::registerPage("Name", [] { ... });
    LayoutPageTable::registerPage("DesktopMyAccountPage", [] { return new DesktopMyAccountPage; });
    LayoutPageTable::registerPage("EditProfileScreen", [] { return new EditProfileScreen; });
    LayoutPageTable::registerPage("SupportScreen", [] { return new SupportScreen; });
    AppNavigator::registerDialog("SelectExamDialog",
                                 [](const QVariantMap& a) { return SelectExamDialog::fromRoute(a); });
    AppNavigator::registerDialog("AccessBlockedDialog",
                                 [](const QVariantMap&) { return new AccessBlockedDialog; });
    AppNavigator::registerDialog("NewUpdateDialog", &NewUpdateDialog::fromArguments);
    AppNavigator::registerDialog("ProfileStepperPage", &ProfileStepperDialog::fromRoute);
    AppNavigator::registerDialog("AadhaarPopup", &AadhaarPopup::fromArguments);
    AppNavigator::registerDialog("OtpPopup", &OtpPopup::fromArguments);
    AppNavigator::registerDialog("IdentitySuccessDialog", &IdentitySuccessDialog::fromArguments);
    // Every area's own pages and dialogs.
    registerCatalogueRoutes();
    registerTestEngineRoutes();
    registerReviewRoutes();
    registerAnalysisRoutes();
    registerHomeDrillsRoutes();
    registerLearningRoutes();
    registerMyPrepRoutes();
    registerCoursesRoutes();
}
