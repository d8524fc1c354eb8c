/*
 * Draws a two-state button by hand and reports its changes. Clicks and setValue() both go through
 * the base class's checked state, whose toggled signal repaints the switch and calls the callback;
 * the same state decides the track's colour and the thumb's place.
 */
#include "components/brand_switch.h"

#include "components/fixed_colours.h"
#include "components/focus_ring.h"
#include "util/partners/partner_params.h"

#include <QPainter>

namespace wf {

BrandSwitch::BrandSwitch(bool value, std::function<void(bool)> onChanged, QWidget* parent)
    : QAbstractButton(parent), onChanged_(std::move(onChanged)) {
  setObjectName("BrandSwitch");
  setCheckable(true);
  // Set before toggled is connected, so the starting value does not call onChanged.
  setChecked(value);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  FocusRing::attach(this, {.radius = 16, .inset = QMargins(0, 4, 0, 4)});  // around the track and its edge
  connect(this, &QAbstractButton::toggled, this, [this](bool on) {
    update();
    if (onChanged_) onChanged_(on);
  });
}

QColor BrandSwitch::trackColour() const {
  return isChecked() ? PartnerParams::instance().primary500() : fixed::grey500();
}

void BrandSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QRectF track(0, 0, 48, 24);
  track.moveCenter(QRectF(rect()).center());
  const qreal r = track.height() / 2;
  p.setPen(QPen(trackColour(), 2));
  p.setBrush(trackColour());
  p.drawRoundedRect(track, r, r);
  const qreal d = track.height() - 8;
  // In a widget 52 wide the track spans 2 to 50, so the 16-wide thumb starts at 30 when on, 6 when
  // off.
  const qreal x = isChecked() ? track.right() - 4 - d : track.left() + 4;
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(x, track.top() + 4, d, d));
}

}  // namespace wf
