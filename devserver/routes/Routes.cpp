#include "Routes.h"

namespace devserver {

void registerFixtureRoutes(Service& service)
{
    registerAccountRoutes(service);
    registerCatalogueRoutes(service);
    registerLearningRoutes(service);
    registerReviewRoutes(service);
    registerAnalysisRoutes(service);
    registerMyPrepRoutes(service);
    registerOrderRoutes(service);
    registerHomeRoutes(service);
    registerIdentityRoutes(service);
    registerTestEngineRoutes(service);
    registerDrillRoutes(service);
    registerMaterialsRoutes(service);
    registerVideoRoutes(service);
}

} // namespace devserver
