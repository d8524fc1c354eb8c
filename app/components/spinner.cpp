/*
 * Draws a turning three-quarter arc that is animated only between its show and hide events. The
 * looping animation stores an angle and asks for a repaint, and paintEvent draws from that angle.
 * LoadingIcon wraps one in a fixed box, using the palette's primary 500 when its colour is
 * invalid.
 */
#include "components/spinner.h"

#include "util/partners/partner_params.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>

namespace wf {

Spinner::Spinner(const QColor& colour, qreal stroke, int size, QWidget* parent)
    : QWidget(parent), colour_(colour), stroke_(stroke), turn_(new QVariantAnimation(this)) {
  setObjectName("Spinner");
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  turn_->setStartValue(0.0);
  turn_->setEndValue(360.0);
  turn_->setDuration(1200);
  turn_->setLoopCount(-1);
  connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    angle_ = v.toDouble();
    update();
  });
}

void Spinner::setColour(const QColor& colour) {
  colour_ = colour;
  update();
}

void Spinner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  turn_->start();
}

void Spinner::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  turn_->stop();
}

void Spinner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(colour_, stroke_);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  // The pen is centred on its path, so half the stroke would be cut off without this inset.
  const qreal inset = stroke_ / 2;
  const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  // Angles are in sixteenths of a degree and count anticlockwise, so the minus sign turns the arc
  // clockwise: 90 degrees gives -1440.
  p.drawArc(box, int(-angle_ * 16), 270 * 16);
}

LoadingIcon::LoadingIcon(QWidget* parent, const QColor& colour) : QWidget(parent) {
  setObjectName("LoadingIcon");
  setFixedSize(24, 24);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  spinner_ = new Spinner(colour.isValid() ? colour : PartnerParams::instance().primary500(), 3, 20, this);
  row->addWidget(spinner_);
}

}  // namespace wf
