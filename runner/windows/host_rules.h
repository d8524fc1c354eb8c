// The Windows host's decisions, kept free of the Win32 API so they are tested on any machine.
#pragma once

#include <cstdint>
#include <optional>

namespace winhost {

struct Placement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Placement&) const = default;
};

// Origin and size in logical units, scaled to a monitor of the given DPI (truncated).
Placement ScalePlacement(int x, int y, int width, int height, unsigned dpi);

// The dark-frame choice from the user's "AppsUseLightTheme" value; none when it could not be read.
std::optional<bool> DarkFrameFor(std::optional<uint32_t> apps_use_light_theme);

struct Extent {
  int width = 0;
  int height = 0;
  bool operator==(const Extent&) const = default;
};

// A minimum window size never larger than the monitor's work area, so the window always fits.
Extent FitMinimumToWorkArea(Extent minimum, Extent work_area);

// What a standard stream is bound to when the host attaches to a console.
enum class StreamTarget { None, Console, File, Pipe, Other };

// Only streams that point nowhere or at a console move to the new console; a stream the user
// redirected to a file or a pipe keeps its target.
bool ShouldRebindToConsole(StreamTarget current);

// Registers the window class on first use and unregisters it on request. The system calls are
// injected so that the rule can be tested without a window system.
class WindowClassRegistration {
 public:
  using RegisterFn = bool (*)();
  using UnregisterFn = bool (*)();
  WindowClassRegistration(RegisterFn register_class, UnregisterFn unregister_class)
      : register_(register_class), unregister_(unregister_class) {}

  // True when the class is registered after the call.
  bool EnsureRegistered();
  // The flag clears only when the system let the class go (it refuses while a window of the
  // class still exists), so a later request can try again.
  void Unregister();
  bool registered() const { return registered_; }

 private:
  RegisterFn register_;
  UnregisterFn unregister_;
  bool registered_ = false;
};

// Ends a COM apartment only when it was entered: a failed initialisation has nothing to release.
class ComApartmentGuard {
 public:
  using UninitializeFn = void (*)();
  ComApartmentGuard(int32_t initialize_result, UninitializeFn uninitialize)
      : entered_(initialize_result >= 0), uninitialize_(uninitialize) {}
  ~ComApartmentGuard() { Release(); }
  ComApartmentGuard(const ComApartmentGuard&) = delete;
  ComApartmentGuard& operator=(const ComApartmentGuard&) = delete;

  void Release() {
    if (entered_) uninitialize_();
    entered_ = false;
  }
  bool entered() const { return entered_; }

 private:
  bool entered_;
  UninitializeFn uninitialize_;
};

// The first-frame fallback: without a frame by then the window shows anyway.
inline constexpr unsigned kFirstFrameFallbackMs = 5000;

}  // namespace winhost
