#include "AreaRoutes.h"

// Pages and dialogs of My Prep and its question lists.
void registerMyPrepRoutes() {}
