// A host that preloads a library that is slow to load and makes the UI application while the
// loader thread, which has touched Qt already, is still busy with it. Prints "filters-run" when Qt took this thread for
// its main one (application event filters only run for objects of that thread), else
// "filters-skipped".
#include "engine_api.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {
struct FilterProbe : QObject {
  bool seen = false;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::User) seen = true;
    return false;
  }
};
}  // namespace

int main() {
  EngineProjectDesc project{};
  project.app_library_path = SLOW_LOAD_LIBRARY;
  EnginePreloadAppLibrary(&project);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EngineGetDpiForMonitor(nullptr);  // makes the UI application
  FilterProbe probe;
  QCoreApplication::instance()->installEventFilter(&probe);
  QObject target;
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&target, &event);
  std::printf("%s\n", probe.seen ? "filters-run" : "filters-skipped");
  return 0;
}
