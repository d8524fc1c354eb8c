#include "printing_plugin.h"
#include "plugin_support.h"

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace {

using Handler = void (*)(const char*, const char*, EngineMethodReplyRef, void*);

// The backend lies beside this plugin's own library file.
QString backendPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&PrintingPluginRegisterWithRegistrar), &info) == 0 || !info.dli_fname)
    return QStringLiteral("libplugin_printing_backend.so");
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + "/libplugin_printing_backend.so";
}

Handler backend(QString* error) {
  static QLibrary library(backendPath());
  static Handler handler = nullptr;
  if (!handler) {
    handler = reinterpret_cast<Handler>(library.resolve("PrintingBackendHandle"));
    if (!handler) *error = library.errorString();
  }
  return handler;
}

void handle(const char* method, const char* args, EngineMethodReplyRef reply, void* user) {
  QString error;
  if (Handler h = backend(&error)) {
    h(method, args, reply, user);
    return;
  }
  EngineMethodReplyError(reply, ("Printing is not available: " + error.toStdString()).c_str());
}

}  // namespace

extern "C" void PrintingPluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar) {
  EngineRegistrarSetMethodHandler(registrar, WF_CHANNEL_PRINTING, handle, registrar);
}
