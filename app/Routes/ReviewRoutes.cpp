#include "AreaRoutes.h"

// Pages and dialogs of the solutions review.
void registerReviewRoutes() {}
