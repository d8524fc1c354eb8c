#include "components/rounded_box.h"

#include <QPainter>

namespace wf {

RoundedBox::RoundedBox(QColor fill, qreal radius, std::optional<QColor> border, QWidget* parent)
    : QWidget(parent), fill_(fill), radius_(radius), border_(border) {}

void RoundedBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(border_ ? QPen(*border_, 1) : QPen(Qt::NoPen));
  p.setBrush(fill_);
  // A 1 px line centred half a pixel in stays whole inside the widget.
  p.drawRoundedRect(border_ ? QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(rect()), radius_, radius_);
}

}  // namespace wf
