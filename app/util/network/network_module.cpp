#include "util/network/network_module.h"

#include "util/core/app_module.h"

namespace wf {

const NetworkModuleApi* NetworkModule::api(QString* error) {
  QString why;
  const auto entry = appModule<kNetworkModuleFile>().resolve<NetworkModuleEntry>(kNetworkModuleSymbol, &why);
  const NetworkModuleApi* api = entry ? entry() : nullptr;
  if (!api && error) *error = "the network module could not be loaded: " + why;
  return api;
}

void NetworkModule::setPath(const QString& path) { appModule<kNetworkModuleFile>().setPath(path); }

}  // namespace wf
