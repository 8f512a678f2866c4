#include "Routes.h"

#include "Service.h"

namespace devserver {

// Fixture routes of the access check, test start, answer and timer saves, pause and end.
void registerTestEngineRoutes(Service& service)
{
    (void)service;
}

} // namespace devserver
