/*
 * Declares the C-linkage entry that connects sharing to a registrar.
 */
#pragma once
#include "engine_api.h"
extern "C" ENGINE_EXPORT void SharePluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar);
