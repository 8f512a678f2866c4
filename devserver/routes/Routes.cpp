#include "Routes.h"

namespace devserver {

void registerFixtureRoutes(Service& service)
{
    registerAccountRoutes(service);
}

} // namespace devserver
