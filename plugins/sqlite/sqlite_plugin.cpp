#include "sqlite_plugin.h"

// The app links and opens SQLite itself; the plugin only has to be present.
extern "C" void SqlitePluginRegisterWithRegistrar(EnginePluginRegistrarRef) {}
