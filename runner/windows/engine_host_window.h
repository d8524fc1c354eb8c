// The main window: hosts the engine's view, registers the plugins and shows itself once the
// engine has drawn its first frame (or after a short wait, so the program is never invisible).
#pragma once

#include "engine_api.h"
#include "engine_project.h"
#include "win32_window.h"

#include <vector>

class EngineHostWindow : public Win32Window {
 public:
  explicit EngineHostWindow(const EngineProject& project);
  ~EngineHostWindow() override;

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
  bool HandleCreated() override;
  void HandleDestroyed() override;

 private:
  static void OnFirstFrame(void* self);
  void ShowAfterFallback();

  EngineProject project_;
  std::vector<const char*> argument_storage_;
  EngineViewControllerRef view_controller_ = nullptr;
};
