#pragma once

namespace devserver {

class Service;

// Each family of paths registers its fixture routes; registerFixtureRoutes calls them all.
void registerFixtureRoutes(Service& service);
void registerAccountRoutes(Service& service);
void registerCatalogueRoutes(Service& service);
void registerLearningRoutes(Service& service);
void registerAnalysisRoutes(Service& service);
void registerMyPrepRoutes(Service& service);
void registerOrderRoutes(Service& service);
void registerHomeRoutes(Service& service);
void registerIdentityRoutes(Service& service);
void registerTestEngineRoutes(Service& service);
void registerReviewRoutes(Service& service);
void registerDrillRoutes(Service& service);
void registerMaterialsRoutes(Service& service);
void registerVideoRoutes(Service& service);

} // namespace devserver
