/*
 * Wraps a small button in a wider area and turns a left click on that area into the button's own
 * click(), so its signals fire as usual. The target is never smaller than kMinSide each way, and
 * the layout centres the button in it.
 */
#include "components/tap_target.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace wf {

TapTarget::TapTarget(QAbstractButton* button, QWidget* parent) : QWidget(parent), button_(button) {
  setObjectName(QStringLiteral("TapTarget"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(button->cursor());
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(button, 0, Qt::AlignCenter);
}

QSize TapTarget::sizeHint() const {
  // A set minimum can exceed the button's hint, so the larger counts. A 24 x 24 button gives 40 x
  // 40, and one of 56 x 32 gives 56 x 40.
  const QSize inner = button_->sizeHint().expandedTo(button_->minimumSize());
  return {std::max(inner.width(), int(kMinSide)), std::max(inner.height(), int(kMinSide))};
}

// Only the room around the button comes here: a tap on the button itself is the button's.
void TapTarget::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void TapTarget::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
      button_->isEnabled())
    button_->click();
}

}  // namespace wf
