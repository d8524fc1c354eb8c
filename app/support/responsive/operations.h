// The scroll behaviour of scrolling views: besides the wheel and the trackpad, they can be
// dragged with touch and the mouse.
#pragma once

class QAbstractScrollArea;

namespace wf {

class Operations {
 public:
  static void scrollConfig(QAbstractScrollArea* view);
};

}  // namespace wf
