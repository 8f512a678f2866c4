#pragma once

#include "engine_embedder.h"

// Registers the native plug-ins with the engine, in their fixed order.
void RegisterAppPlugins(VantrelEngineRef engine);
