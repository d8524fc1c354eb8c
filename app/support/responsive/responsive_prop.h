// A width with the two breakpoints: desktop from 800, mobile below 600.
#pragma once

#include "support/responsive/window_metrics.h"

namespace wf {

struct ResponsiveProp {
  double screenWidth = 0;
  double desktopBreakpoint = WindowMetrics::kDesktopBreakpoint;
  double mobileBreakpoint = WindowMetrics::kMobileBreakpoint;

  // The main window's width.
  static ResponsiveProp current() { return ResponsiveProp{double(WindowMetrics::width())}; }
  bool isDesktop() const { return screenWidth >= desktopBreakpoint; }
  bool isMobile() const { return screenWidth < mobileBreakpoint; }
};

}  // namespace wf
