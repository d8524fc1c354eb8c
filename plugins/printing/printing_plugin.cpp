/*
 * Forwards print calls to a backend library that is resolved when a call arrives, so registering
 * loads nothing. The registrar travels along as user data, and the backend uses it to find its
 * dialog's parent window.
 */
#include "printing_plugin.h"
#include "plugin_support.h"

#include "library_on_first_use.h"

namespace {

using Handler = void (*)(const char*, const char*, EngineMethodReplyRef, void*);

// The backend lies beside the engine's library (this plugin is linked into the host program).
LibraryOnFirstUse& backendLibrary() {
  // An engine function's address marks the folder to search; an address from this code would lead
  // to the host program.
  static LibraryOnFirstUse library(reinterpret_cast<const void*>(&EngineRegistrarSetMethodHandler),
                                   QStringLiteral("libplugin_printing_backend.so"));
  return library;
}

Handler backend(QString* error) { return backendLibrary().resolve<Handler>("PrintingBackendHandle", error); }

void handle(const char* method, const char* args, EngineMethodReplyRef reply, void* user) {
  QString error;
  if (Handler h = backend(&error)) {
    // The backend now owes the reply, possibly after this returns.
    h(method, args, reply, user);
    return;
  }
  EngineMethodReplyError(reply, ("Printing is not available: " + error.toStdString()).c_str());
}

}  // namespace

extern "C" void PrintingPluginRegisterWithRegistrar(EnginePluginRegistrarRef registrar) {
  EngineRegistrarSetMethodHandler(registrar, WF_CHANNEL_PRINTING, handle, registrar);
}
