#pragma once
#include "engine_api.h"

// Registers the eight platform plugins with the engine, always in the same order.
void RegisterPlatformPlugins(EngineRef engine);
