#include "AreaRoutes.h"

// Pages and dialogs of the test lists and the series section page.
void registerCatalogueRoutes() {}
