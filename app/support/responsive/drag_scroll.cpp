#include "support/responsive/drag_scroll.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

namespace wf {
namespace {
const char* const kDragScrollProperty = "wfDragScroll";
}

DragScroll& DragScroll::instance() {
  static DragScroll* filter = [] {
    auto* f = new DragScroll;
    f->setParent(qApp);
    qApp->installEventFilter(f);
    return f;
  }();
  return *filter;
}

void DragScroll::enable(QAbstractScrollArea* view) {
  if (!view || !qApp) return;
  instance();
  view->viewport()->setProperty(kDragScrollProperty, true);
}

bool DragScroll::isEnabled(const QAbstractScrollArea* view) {
  return view && view->viewport()->property(kDragScrollProperty).toBool();
}

// The nearest view around the widget that takes drags and has somewhere to scroll. A press on
// a view's own scroll bar or corner belongs to that bar, and one on a slider or a text input
// to that control (they drag for themselves), not to a view further out.
QAbstractScrollArea* DragScroll::scrollableAround(QWidget* widget) {
  QWidget* from = nullptr;
  for (QWidget* w = widget; w && !w->isWindow(); from = w, w = w->parentWidget()) {
    if (qobject_cast<QAbstractSlider*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
        qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w))
      return nullptr;
    if (auto* outer = qobject_cast<QAbstractScrollArea*>(w); outer && from && from != outer->viewport()) return nullptr;
    if (!w->property(kDragScrollProperty).toBool()) continue;
    auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
    if (!area || area->viewport() != w) continue;
    if (area->verticalScrollBar()->maximum() > area->verticalScrollBar()->minimum() ||
        area->horizontalScrollBar()->maximum() > area->horizontalScrollBar()->minimum())
      return area;
  }
  return nullptr;
}

bool DragScroll::eventFilter(QObject* watched, QEvent* event) {
  if (cancelling_ || !watched->isWidgetType()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: return press(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: return tracking_ && move(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease: return tracking_ && release(static_cast<QMouseEvent*>(event));
    default: return false;
  }
}

bool DragScroll::press(QWidget* widget, QMouseEvent* event) {
  // A press a widget ignores travels on to its parents as the same event: seen once.
  if (event->timestamp() == pressStamp_ && event->globalPosition().toPoint() == pressAt_) return false;
  pressStamp_ = event->timestamp();
  pressAt_ = event->globalPosition().toPoint();
  tracking_ = false;
  dragging_ = false;
  if (event->button() != Qt::LeftButton) return false;
  QAbstractScrollArea* area = scrollableAround(widget);
  if (!area) return false;
  area_ = area;
  pressed_ = widget;
  startValues_ = QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
  tracking_ = true;
  return false;  // the widget gets its press now: a click stays instant
}

bool DragScroll::move(QMouseEvent* event) {
  if (!area_ || !(event->buttons() & Qt::LeftButton)) {
    tracking_ = dragging_ = false;
    return false;
  }
  const QPoint delta = event->globalPosition().toPoint() - pressAt_;
  if (!dragging_) {
    if (delta.manhattanLength() < QApplication::startDragDistance()) return false;
    dragging_ = true;
    cancelPress(event);
  }
  area_->horizontalScrollBar()->setValue(startValues_.x() - delta.x());
  area_->verticalScrollBar()->setValue(startValues_.y() - delta.y());
  return true;
}

bool DragScroll::release(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return false;
  const bool dragged = dragging_;
  tracking_ = dragging_ = false;
  area_ = nullptr;
  pressed_ = nullptr;
  return dragged;  // the end of a drag is no click
}

// The pressed widget sees its button let go far outside itself: buttons come up unclicked and
// rows that act on release do nothing.
void DragScroll::cancelPress(QMouseEvent* event) {
  if (!pressed_) return;
  const QPointF outside(-1e6, -1e6);
  QMouseEvent up(QEvent::MouseButtonRelease, outside, pressed_->mapToGlobal(outside), Qt::LeftButton, Qt::NoButton,
                 event->modifiers(), event->pointingDevice());
  cancelling_ = true;
  QCoreApplication::sendEvent(pressed_, &up);
  cancelling_ = false;
}

}  // namespace wf
