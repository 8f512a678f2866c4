#include "AreaRoutes.h"

// Pages and dialogs of the instruction screen, the exam screens and their dialogs.
void registerTestEngineRoutes() {}
