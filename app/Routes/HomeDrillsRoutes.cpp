#include "AreaRoutes.h"

// Pages and dialogs of the dashboard, the mobile home and the drills.
void registerHomeDrillsRoutes() {}
