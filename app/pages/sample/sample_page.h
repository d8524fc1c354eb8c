// A page that shows the shared controls in the page frame; not a route (used to look at the
// frame at different widths).
#pragma once

#include "layout/platform_layout.h"

namespace wf {

class SamplePage : public PlatformLayout {
  Q_OBJECT
 public:
  explicit SamplePage(QWidget* parent = nullptr);
};

}  // namespace wf
