/*
 * Keeps one content widget, made by the builder for the current hover state, and replaces it whole
 * when that state changes. Clicks come from the left button or the keyboard and end in the same
 * signal.
 */
#include "components/mouse_track.h"

#include "components/focus_ring.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace wf {

MouseTrack::MouseTrack(Builder builder, QWidget* parent) : QWidget(parent), builder_(std::move(builder)) {
  setObjectName("MouseTrack");
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  // Reached by Tab and pressed with Enter or Space, as a button is.
  setFocusPolicy(Qt::TabFocus);
  FocusRing::attach(this, {.radius = 8});
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  // Needs the layout made above; the first content is built as not hovered.
  rebuild();
}

void MouseTrack::rebuild() {
  if (content_) {
    layout()->removeWidget(content_);
    content_->hide();
    // Deleted later, as its own events may still be running; until then it is hidden and out of
    // the layout.
    content_->deleteLater();
    content_ = nullptr;
  }
  // An empty builder, or one that returns null, leaves the widget without content.
  if (builder_) content_ = builder_(hovered_);
  if (content_) layout()->addWidget(content_);
}

void MouseTrack::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  hovered_ = true;
  rebuild();
}

void MouseTrack::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  hovered_ = false;
  rebuild();
}

void MouseTrack::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    emit clicked();
    return;
  }
  QWidget::keyPressEvent(event);
}

void MouseTrack::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // A release outside the widget doesn't count, so dragging off cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace wf
