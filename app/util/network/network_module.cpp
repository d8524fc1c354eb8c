#include "util/network/network_module.h"

#include "library_on_first_use.h"

namespace wf {
namespace {

LibraryOnFirstUse& networkLibrary() {
  // Beside the library that holds this code: app.so, or a test program.
  static LibraryOnFirstUse library(reinterpret_cast<const void*>(&NetworkModule::api),
                                   QString::fromLatin1(kNetworkModuleFile));
  return library;
}

}  // namespace

const NetworkModuleApi* NetworkModule::api(QString* error) {
  QString why;
  const auto entry = networkLibrary().resolve<NetworkModuleEntry>(kNetworkModuleSymbol, &why);
  const NetworkModuleApi* api = entry ? entry() : nullptr;
  if (!api && error) *error = "the network module could not be loaded: " + why;
  return api;
}

void NetworkModule::setPath(const QString& path) { networkLibrary().setPath(path); }

}  // namespace wf
