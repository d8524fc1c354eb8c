#include "components/brand_switch.h"

#include "components/fixed_colors.h"
#include "components/focus_ring.h"
#include "util/partners/partner_params.h"

#include <QPainter>

namespace wf {

BrandSwitch::BrandSwitch(bool value, std::function<void(bool)> onChanged, QWidget* parent)
    : QAbstractButton(parent), onChanged_(std::move(onChanged)) {
  setObjectName("BrandSwitch");
  setCheckable(true);
  setChecked(value);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  FocusRing::attach(this, {.radius = 16});
  connect(this, &QAbstractButton::toggled, this, [this](bool on) {
    update();
    if (onChanged_) onChanged_(on);
  });
}

QColor BrandSwitch::trackColor() const {
  return isChecked() ? PartnerParams::instance().primary500() : fixed::grey500();
}

void BrandSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
  const qreal r = track.height() / 2;
  p.setPen(QPen(trackColor(), 2));
  p.setBrush(trackColor());
  p.drawRoundedRect(track, r, r);
  const qreal d = track.height() - 8;
  const qreal x = isChecked() ? track.right() - 4 - d : track.left() + 4;
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(x, track.top() + 4, d, d));
}

}  // namespace wf
