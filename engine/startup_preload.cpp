#include "startup_preload.h"

#include <QLibrary>
#include <QThread>

StartupPreload& StartupPreload::instance() {
  static StartupPreload preload;
  return preload;
}

StartupPreload::~StartupPreload() { AwaitAppLibrary(); }

void StartupPreload::BeginAppLibrary(const QString& path) {
  if (library_.joinable() || path.isEmpty()) return;
  // Qt takes the first thread that touches it for the main thread, and the loader below is a
  // QObject: this thread goes first, or the UI application would find itself on the wrong one.
  (void)QThread::currentThread();
  // A QLibrary does not unload on destruction, so the handle stays for the engine's load. The
  // library's static initialisers run on this thread; they hold only plain data.
  library_ = std::thread([path] { QLibrary(path).load(); });
}

void StartupPreload::AwaitAppLibrary() {
  if (library_.joinable()) library_.join();
}
