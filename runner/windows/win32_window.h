// A top-level window with overridable hooks: it registers its class once per process, is
// created scaled to its monitor's DPI, follows the user's light or dark theme, keeps one
// child window filling its client area and routes every message to its object.
#pragma once

#include <windows.h>

#include <string>

class Win32Window {
 public:
  struct Point {
    int x;
    int y;
  };
  struct Size {
    int width;
    int height;
  };

  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the hidden window; origin and size are logical units. A second call replaces
  // the window. False when the system makes no window or HandleCreated fails.
  bool CreateNativeWindow(const std::wstring& title, const Point& origin, const Size& size);
  // True when the window was visible before.
  bool ShowNativeWindow();
  void DestroyNativeWindow();
  void SetQuitWhenClosed(bool quit_when_closed);
  HWND GetHandle() const { return window_; }
  RECT ClientArea() const;

  // The class's window procedure: routes each message to the window's object.
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

 protected:
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
  virtual bool HandleCreated();
  virtual void HandleDestroyed();

  void AttachContent(HWND content);
  HWND child_content() const { return child_content_; }

 private:
  static Win32Window* FromHandle(HWND window);
  void FitContent();

  bool quit_when_closed_ = false;
  HWND window_ = nullptr;
  HWND child_content_ = nullptr;
};

// Dark or light frame from the user's "AppsUseLightTheme"; nothing when it cannot be read.
void ApplySystemTheme(HWND window);

// Keeps the minimum track size inside the work area of the window's monitor.
void FitMinimumSizeToWorkArea(HWND window, MINMAXINFO* info);
