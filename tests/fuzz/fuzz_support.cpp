#include "fuzz_support.h"

#include <QGuiApplication>

namespace wf::fuzz {
void ensureGuiApplication() {
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // lives to the end of the process
}
}  // namespace wf::fuzz
