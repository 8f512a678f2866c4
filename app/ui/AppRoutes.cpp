#include "AppRoutes.h"

#include "AppNavigator.h"

void registerAppRoutes()
{
    // One line per page or dialog: AppNavigator::registerPage("Name", [](const QVariantMap&) { ... });
}
