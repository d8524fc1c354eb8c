/*
 * Builds the back arrow as a flat 48-pixel tool button; callers connect its click and decide when
 * it shows.
 */
#include "layout/back_button.h"

#include "components/focus_ring.h"
#include "components/icons.h"

#include <QToolButton>

namespace wf {
QToolButton* createBackButton(QWidget* parent, const QColor& bar) {
  auto* back = new QToolButton(parent);
  back->setObjectName("BackButton");
  back->setFont(Icons::materialFont(24));
  back->setText(Icons::material("arrow_back"));
  back->setFixedSize(48, 48);
  // Insets of 4 leave 40 of the 48 pixels, so radius 20 makes a circle.
  FocusRing::attach(back, {.radius = 20, .inset = QMargins(4, 4, 4, 4), .under = bar});
  back->setAutoRaise(true);
  back->setCursor(Qt::PointingHandCursor);
  back->setStyleSheet("QToolButton { color: white; border: none; }");
  return back;
}
}  // namespace wf
