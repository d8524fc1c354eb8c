/*
 * Joins a Win32 window to the engine controller whose view fills it. HandleCreated starts the
 * engine and arms a timer; the first frame or that timer shows the window. Messages other than
 * that timer's go to the engine first, and those it does not take go on to the base class.
 */
#include "engine_host_window.h"

#include "host_rules.h"
#include "register_plugins.h"

#include <cstdio>

namespace {
constexpr UINT_PTR kFirstFrameTimer = 1;
}

EngineHostWindow::EngineHostWindow(const EngineProject& project) : project_(project) {}

// A base destructor cannot reach this class's HandleDestroyed, so a controller still held is
// released here.
EngineHostWindow::~EngineHostWindow() {
  if (view_controller_) {
    EngineViewControllerRef controller = view_controller_;
    view_controller_ = nullptr;
    EngineViewControllerDestroy(controller);
  }
}

bool EngineHostWindow::HandleCreated() {
  // The base class goes first, as the client area read next sizes the view.
  if (!Win32Window::HandleCreated()) return false;

  const RECT frame = ClientArea();
  if (view_controller_) {
    EngineViewControllerRef old = view_controller_;
    view_controller_ = nullptr;
    EngineViewControllerDestroy(old);
  }
  const EngineProjectDesc description = project_.Describe(argument_storage_);
  view_controller_ = EngineViewControllerCreate(frame.right - frame.left, frame.bottom - frame.top, &description);
  if (!view_controller_) return false;
  EngineRef engine = EngineViewControllerGetEngine(view_controller_);
  EngineViewRef view = EngineViewControllerGetView(view_controller_);
  if (!engine || !view) return false;

  RegisterPlatformPlugins(engine);
  AttachContent(static_cast<HWND>(EngineViewGetNativeWindow(view)));

  // Callback and timer are both in place before the redraw is requested, so an immediate frame is
  // not missed and finds the timer to stop.
  EngineSetNextFrameCallback(engine, &EngineHostWindow::OnFirstFrame, this);
  SetTimer(GetHandle(), kFirstFrameTimer, winhost::kFirstFrameFallbackMs, nullptr);
  EngineViewControllerForceRedraw(view_controller_);
  return true;
}

void EngineHostWindow::OnFirstFrame(void* self) {
  auto* window = static_cast<EngineHostWindow*>(self);
  if (window->GetHandle()) KillTimer(window->GetHandle(), kFirstFrameTimer);
  window->ShowNativeWindow();
}

void EngineHostWindow::ShowAfterFallback() {
  // A Win32 timer repeats until it is killed.
  KillTimer(GetHandle(), kFirstFrameTimer);
  if (IsWindowVisible(GetHandle())) return;
  std::puts("No frame from the engine; showing the window");
  std::fflush(stdout);
  ShowNativeWindow();
}

LRESULT EngineHostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  if (message == WM_TIMER && wparam == kFirstFrameTimer) {
    ShowAfterFallback();
    return 0;
  }
  if (view_controller_) {
    intptr_t result = 0;
    if (EngineViewControllerHandleTopLevelWindowProc(view_controller_, window, message, wparam, lparam, &result)) {
      // The engine's plugins may raise the minimum size; it still has to fit the screen.
      if (message == WM_GETMINMAXINFO) FitMinimumSizeToWorkArea(window, reinterpret_cast<MINMAXINFO*>(lparam));
      return result;
    }
  }
  // Reached only if the engine did not take the message, which still goes on to the base class.
  if (message == WM_FONTCHANGE && view_controller_) {
    EngineReloadSystemFonts(EngineViewControllerGetEngine(view_controller_));
  }
  return Win32Window::HandleMessage(window, message, wparam, lparam);
}

void EngineHostWindow::HandleDestroyed() {
  if (view_controller_) {
    EngineViewControllerRef controller = view_controller_;
    // Cleared first, so messages arriving during the destroy call are not passed to a dying
    // controller.
    view_controller_ = nullptr;
    EngineViewControllerDestroy(controller);
  }
  Win32Window::HandleDestroyed();
}
