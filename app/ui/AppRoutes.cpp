#include "AppRoutes.h"

#include "AccessBlockedDialog.h"
#include "AppNavigator.h"
#include "DesktopScreen/DeskTopView/Layout.h"
#include "Widgets/SelectExamDialog.h"
#include "NewUpdateDialog.h"

void registerAppRoutes()
{
    // One line per page or dialog: AppNavigator::registerPage("Name", [](const QVariantMap&) { ... });
    AppNavigator::registerPage("LayoutScreen", [](const QVariantMap&) { return new LayoutScreen; });
    AppNavigator::registerDialog("SelectExamDialog", [](const QVariantMap& a) { return SelectExamDialog::fromRoute(a); });
    AppNavigator::registerDialog("AccessBlockedDialog", [](const QVariantMap&) { return new AccessBlockedDialog; });
    AppNavigator::registerDialog("NewUpdateDialog", &NewUpdateDialog::fromArguments);
}
