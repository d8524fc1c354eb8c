// A platform plugin library of the stand-in build: its registration function takes the
// registrar and asks it for its engine, which the stand-in engine logs under the registrar's name.
#include PLUGIN_HEADER

extern "C" void PLUGIN_REGISTER(EnginePluginRegistrarRef registrar) { EnginePluginRegistrarGetEngine(registrar); }
