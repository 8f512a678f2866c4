#include "AreaRoutes.h"

// Pages and dialogs of course information, orders and cart.
void registerCoursesRoutes() {}
