#include "AppRoutes.h"

#include "AccessBlockedDialog.h"
#include "AppNavigator.h"
#include "NewUpdateDialog.h"

void registerAppRoutes()
{
    // One line per page or dialog: AppNavigator::registerPage("Name", [](const QVariantMap&) { ... });
    AppNavigator::registerDialog("AccessBlockedDialog", [](const QVariantMap&) { return new AccessBlockedDialog; });
    AppNavigator::registerDialog("NewUpdateDialog", &NewUpdateDialog::fromArguments);
}
