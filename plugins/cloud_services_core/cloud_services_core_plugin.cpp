#include "cloud_services_core_plugin.h"

// Nothing on this machine provides the cloud services and the app never calls them;
// the registration keeps its place in the plugin order.
extern "C" void CloudServicesCorePluginRegisterWithRegistrar(EnginePluginRegistrarRef) {}
