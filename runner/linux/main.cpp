// brindlemoor_online on this machine: the project from "data", the arguments after the
// program name, the main window; exit 0 when it is closed, 1 when it cannot be made.
#include "command_line.h"
#include "engine_api.h"
#include "engine_host_window.h"

int main(int argc, char** argv) {
  EngineProject project = EngineProject::FromDataFolder("data");
  project.entry_point_arguments = CollectCommandLineArguments(argc, argv);

  EngineHostWindow window(project);
  if (!window.CreateNativeWindow("brindlemoor_online", QPoint(10, 10), QSize(1280, 720))) return 1;
  window.SetQuitWhenClosed(true);
  EngineRunLoop();
  return 0;
}
