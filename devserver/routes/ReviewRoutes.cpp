#include "Routes.h"

#include "Service.h"

namespace devserver {

// Fixture routes of the solutions review.
void registerReviewRoutes(Service& service)
{
    (void)service;
}

} // namespace devserver
