/*
 * Creates a native window tied to a C++ object and turns its messages into sizing, focus, theme
 * and shutdown work. CreateNativeWindow passes the object to the system, WindowProcedure stores it
 * with the handle at WM_NCCREATE, and later messages go from there to HandleMessage. Constructed
 * objects share a count and one window class, which is requested at creation and given up when a
 * window is destroyed while the count is zero. AttachContent needs an existing window, since it
 * makes the content a child of it.
 */
#include "win32_window.h"

#include "engine_api.h"
#include "host_rules.h"
#include "resource.h"

#include <dwmapi.h>

namespace {

constexpr const wchar_t kWindowClassName[] = L"BRINDLEMOOR_ONLINE_HOST_WINDOW";

#ifndef DWMWA_USE_IMMERSIVE_DARK_MODE
constexpr DWORD DWMWA_USE_IMMERSIVE_DARK_MODE = 20;
#endif

// Raised by every constructed window object, lowered by every destroyed one.
int g_active_window_count = 0;

// Declared ahead of its body because the registry's constructor passes it on as a callback.
bool RegisterHostWindowClass();
bool UnregisterHostWindowClass() { return UnregisterClassW(kWindowClassName, nullptr) != 0; }

class WindowClassRegistry {
 public:
  static WindowClassRegistry& Instance() {
    static WindowClassRegistry* registry = new WindowClassRegistry();  // kept to the end
    return *registry;
  }
  const wchar_t* GetWindowClass() {
    registration_.EnsureRegistered();
    return kWindowClassName;
  }
  void UnregisterWindowClass() { registration_.Unregister(); }

 private:
  WindowClassRegistry() : registration_(RegisterHostWindowClass, UnregisterHostWindowClass) {}
  winhost::WindowClassRegistration registration_;
};

bool RegisterHostWindowClass() {
  WNDCLASSW window_class{};
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = Win32Window::WindowProcedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hIcon = LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = kWindowClassName;
  return RegisterClassW(&window_class) != 0;
}

void EnableNonClientDpiScalingIfOffered(HWND window) {
  // The function is looked up at run time because older Windows versions do not export it. A
  // direct import would keep the program from starting there; here the scaling is just skipped.
  HMODULE user32 = LoadLibraryA("User32.dll");
  if (!user32) return;
  using EnableFn = BOOL(WINAPI*)(HWND);
  auto enable =
      reinterpret_cast<EnableFn>(reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable) enable(window);
  FreeLibrary(user32);
}

}  // namespace

Win32Window::Win32Window() { ++g_active_window_count; }

Win32Window::~Win32Window() {
  // The count drops before the window goes, so the last object sees zero and gives up the class.
  // During this destructor the virtual HandleDestroyed resolves to the base version, so a derived
  // class has to do its own cleanup in its own destructor.
  --g_active_window_count;
  DestroyNativeWindow();
}

bool Win32Window::CreateNativeWindow(const std::wstring& title, const Point& origin, const Size& size) {
  DestroyNativeWindow();
  const wchar_t* window_class = WindowClassRegistry::Instance().GetWindowClass();

  const POINT target{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
  HMONITOR monitor = MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
  const winhost::Placement placed =
      winhost::ScalePlacement(origin.x, origin.y, size.width, size.height, EngineGetDpiForMonitor(monitor));

  // The style lacks WS_VISIBLE, so the window stays hidden until ShowNativeWindow. The last
  // argument carries this object to WM_NCCREATE, which is sent before the call returns.
  HWND window = CreateWindowExW(0, window_class, title.c_str(), WS_OVERLAPPEDWINDOW, placed.x, placed.y, placed.width,
                                placed.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!window) return false;
  ApplySystemTheme(window);
  return HandleCreated();
}

bool Win32Window::ShowNativeWindow() { return ShowWindow(window_, SW_SHOWNORMAL) != 0; }

void Win32Window::DestroyNativeWindow() {
  // The hook runs while the handle is still valid. DestroyWindow then sends WM_DESTROY, which
  // enters this method again, so an override of HandleDestroyed has to tolerate a second call for
  // the same window.
  HandleDestroyed();
  if (window_) {
    DestroyWindow(window_);
    window_ = nullptr;
  }
  if (g_active_window_count == 0) WindowClassRegistry::Instance().UnregisterWindowClass();
}

void Win32Window::SetQuitWhenClosed(bool quit_when_closed) { quit_when_closed_ = quit_when_closed; }

RECT Win32Window::ClientArea() const {
  RECT area{};
  GetClientRect(window_, &area);
  return area;
}

void Win32Window::AttachContent(HWND content) {
  child_content_ = content;
  SetParent(content, window_);
  FitContent();
  SetFocus(content);
}

void Win32Window::FitContent() {
  const RECT area = ClientArea();
  MoveWindow(child_content_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

bool Win32Window::HandleCreated() { return true; }

void Win32Window::HandleDestroyed() {}

Win32Window* Win32Window::FromHandle(HWND window) {
  return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<Win32Window*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    EnableNonClientDpiScalingIfOffered(window);
    self->window_ = window;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  // Messages that arrive before WM_NCCREATE find no stored object and take the default handling.
  if (Win32Window* self = FromHandle(window)) return self->HandleMessage(window, message, wparam, lparam);
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  switch (message) {
    case WM_DESTROY:
      // Clearing the handle first keeps DestroyNativeWindow from calling DestroyWindow again on a
      // window that is already being destroyed.
      window_ = nullptr;
      DestroyNativeWindow();
      if (quit_when_closed_) PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE:
      // Sizes also arrive during creation, before there is content to fit.
      if (child_content_) FitContent();
      return 0;
    case WM_ACTIVATE:
      if (child_content_) SetFocus(child_content_);
      return 0;
    case WM_GETMINMAXINFO: FitMinimumSizeToWorkArea(window, reinterpret_cast<MINMAXINFO*>(lparam)); return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED: ApplySystemTheme(window); return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

void ApplySystemTheme(HWND window) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  const LSTATUS read =
      RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                   L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
  // RRF_RT_REG_DWORD makes a value of another type count as unreadable, and then the frame keeps
  // its present look.
  const std::optional<bool> dark =
      winhost::DarkFrameFor(read == ERROR_SUCCESS ? std::optional<uint32_t>(value) : std::nullopt);
  if (!dark) return;
  const BOOL use_dark = *dark ? TRUE : FALSE;
  DwmSetWindowAttribute(window, DWMWA_USE_IMMERSIVE_DARK_MODE, &use_dark, sizeof(use_dark));
}

void FitMinimumSizeToWorkArea(HWND window, MINMAXINFO* info) {
  if (!info) return;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  // The rule takes extents, not corners: a work area from x = 1920 to 3840 on a second monitor is
  // passed as a width of 1920.
  const winhost::Extent fitted = winhost::FitMinimumToWorkArea(
      {static_cast<int>(info->ptMinTrackSize.x), static_cast<int>(info->ptMinTrackSize.y)},
      {static_cast<int>(monitor.rcWork.right - monitor.rcWork.left),
       static_cast<int>(monitor.rcWork.bottom - monitor.rcWork.top)});
  info->ptMinTrackSize.x = fitted.width;
  info->ptMinTrackSize.y = fitted.height;
}
