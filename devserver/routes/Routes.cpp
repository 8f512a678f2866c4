#include "Routes.h"

namespace devserver {

void registerFixtureRoutes(Service& service)
{
    registerAccountRoutes(service);
    registerCatalogueRoutes(service);
    registerLearningRoutes(service);
    registerAnalysisRoutes(service);
    registerMyPrepRoutes(service);
    registerOrderRoutes(service);
    registerHomeRoutes(service);
    registerIdentityRoutes(service);
    registerTestEngineRoutes(service);
    registerReviewRoutes(service);
    registerDrillRoutes(service);
    registerMaterialsRoutes(service);
}

} // namespace devserver
