/*
 * Answers its channel with Qt's unique id for this machine, and with an error for other methods.
 */
#include "device_identifier_plugin.h"
#include "plugin_support.h"

#include <QSysInfo>

namespace {
void handle(const char* method, const char*, EngineMethodReplyRef reply, void*) {
  if (std::string(method) == WF_METHOD_GET_ID) {
    // If Qt finds no id, the reply is an empty text, not an error.
    plugin::reply(reply, QSysInfo::machineUniqueId().toHex().toStdString());
    return;
  }
  EngineMethodReplyError(reply, "Unknown method");
}
}  // namespace

extern "C" void DeviceIdentifierPluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar) {
  EngineRegistrarSetMethodHandler(registrar, WF_CHANNEL_DEVICE_ID, handle, nullptr);
}
