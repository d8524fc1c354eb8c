/*
 * Works out the Windows host's choices from plain values; system calls come in only as function
 * pointers.
 */
#include "host_rules.h"

#include "dpi_scale.h"

#include <algorithm>

namespace winhost {

Placement ScalePlacement(int x, int y, int width, int height, unsigned dpi) {
  return {ScaleForDpi(x, dpi), ScaleForDpi(y, dpi), ScaleForDpi(width, dpi), ScaleForDpi(height, dpi)};
}

std::optional<bool> DarkFrameFor(std::optional<uint32_t> apps_use_light_theme) {
  if (!apps_use_light_theme) return std::nullopt;
  // Any value other than 0 means a light frame, not just 1.
  return *apps_use_light_theme == 0;
}

Extent FitMinimumToWorkArea(Extent minimum, Extent work_area) {
  // An empty work area sets no limit; otherwise it would shrink the minimum to 0 or less.
  if (work_area.width <= 0 || work_area.height <= 0) return minimum;
  return {std::min(minimum.width, work_area.width), std::min(minimum.height, work_area.height)};
}

bool ShouldRebindToConsole(StreamTarget current) {
  return current == StreamTarget::None || current == StreamTarget::Console;
}

bool WindowClassRegistration::EnsureRegistered() {
  // A failed registration is tried again on the next call.
  if (!registered_) registered_ = register_();
  return registered_;
}

void WindowClassRegistration::Unregister() {
  if (registered_ && unregister_()) registered_ = false;
}

}  // namespace winhost
