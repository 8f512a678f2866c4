#pragma once

namespace devserver {

class Service;

// Each family of paths registers its fixture routes; registerFixtureRoutes calls them all.
void registerFixtureRoutes(Service& service);
void registerAccountRoutes(Service& service);

} // namespace devserver
