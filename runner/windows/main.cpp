// brindlemoor_online on Windows: console and COM, the engine project from "data", the
// arguments after the program name, the main window and the message loop.
#include "engine_host_window.h"
#include "engine_project.h"
#include "host_rules.h"
#include "utils.h"

#include <windows.h>
#include <objbase.h>

#include <cstdlib>

int APIENTRY wWinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ wchar_t*, _In_ int) {
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    BindStreamsToAttachedConsole();
  } else if (IsDebuggerPresent()) {
    AttachDebugConsole();
  }

  winhost::ComApartmentGuard com(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), [] { CoUninitialize(); });

  EngineProject project = EngineProject::FromDataFolder("data");
  project.entry_point_arguments = CollectCommandLineArguments();

  EngineHostWindow window(project);
  if (!window.CreateNativeWindow(L"brindlemoor_online", {10, 10}, {1280, 720})) return EXIT_FAILURE;
  window.SetQuitWhenClosed(true);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  com.Release();
  return EXIT_SUCCESS;
}
