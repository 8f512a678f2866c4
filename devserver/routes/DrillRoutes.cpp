#include "Routes.h"

#include "Service.h"

namespace devserver {

// Fixture routes of the speed-maths and vocabulary drills.
void registerDrillRoutes(Service& service)
{
    (void)service;
}

} // namespace devserver
