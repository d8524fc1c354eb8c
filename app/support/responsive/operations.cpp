#include "support/responsive/operations.h"

#include <QAbstractScrollArea>
#include <QScroller>

namespace wf {

void Operations::scrollConfig(QAbstractScrollArea* view) {
  if (!view) return;
  QScroller::grabGesture(view->viewport(), QScroller::LeftMouseButtonGesture);
  // Overshoot looks out of place on the desktop.
  QScrollerProperties props = QScroller::scroller(view->viewport())->scrollerProperties();
  props.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, QScrollerProperties::OvershootAlwaysOff);
  props.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, QScrollerProperties::OvershootAlwaysOff);
  QScroller::scroller(view->viewport())->setScrollerProperties(props);
}

}  // namespace wf
