#include "AreaRoutes.h"

// Pages and dialogs of the single-test and overall analysis pages.
void registerAnalysisRoutes() {}
