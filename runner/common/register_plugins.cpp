/*
 * Fetches a registrar for each platform plugin under its own name and lets the plugin attach
 * itself there. Both hosts call this from HandleCreated, after the engine exists and before they
 * ask for a frame.
 */
#include "register_plugins.h"

#include "cloud_services_core_plugin.h"
#include "device_identifier_plugin.h"
#include "printing_plugin.h"
#include "screen_retriever_plugin.h"
#include "share_plugin.h"
#include "sqlite_plugin.h"
#include "url_launcher_plugin.h"
#include "window_manager_plugin.h"

void RegisterPlatformPlugins(EngineRef engine) {
  // This call and the SqlitePlugin one set no handler; the other six each bind one channel.
  CloudServicesCorePluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, "CloudServicesCorePlugin"));
  DeviceIdentifierPluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, "DeviceIdentifierPlugin"));
  PrintingPluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, "PrintingPlugin"));
  ScreenRetrieverPluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, "ScreenRetrieverPlugin"));
  SharePluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, "SharePlugin"));
  SqlitePluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, "SqlitePlugin"));
  UrlLauncherPluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, "UrlLauncherPlugin"));
  WindowManagerPluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, "WindowManagerPlugin"));
}
