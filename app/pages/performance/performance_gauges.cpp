/*
 * Paints three gauges of fixed size: a ring, a half circle and a thick full circle. The
 * constructors store the values, and each paintEvent draws the whole track first and the filled
 * arc over it. The ring and the full circle end with bold text in the middle through centredText,
 * while the half circle leaves its text to the code that uses it.
 */
#include "pages/performance/performance_gauges.h"

#include "components/fixed_colours.h"

#include "support/performance_analysis/performance_figures.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace wf {

namespace {

constexpr double kPi = 3.14159;

void centredText(QPainter& p, const QRect& box, const QString& text, int fontSize,
                 const QColor& colour = fixed::ink()) {
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(fontSize);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

RingGauge::RingGauge(double fraction, int size, int stroke, QColor progress, QColor track, QString text, int fontSize,
                     QWidget* parent)
    : QWidget(parent),
      fraction_(std::clamp(fraction, 0.0, 1.0)),
      stroke_(stroke),
      progress_(progress),
      track_(track),
      text_(std::move(text)),
      fontSize_(fontSize) {
  setFixedSize(size, size);
}

void RingGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The pen is centred on its path, so the box shrinks by half the stroke on each side: size 45
  // with stroke 5 gives a box of 40 starting at 2.5, and the ring just reaches the widget's edge.
  const QRectF box = QRectF(rect()).adjusted(stroke_ / 2.0, stroke_ / 2.0, -stroke_ / 2.0, -stroke_ / 2.0);
  p.setPen(QPen(track_, stroke_));
  p.drawEllipse(box);
  // Round ends, so a short arc (5 % is 18 degrees) reads as the start of the ring, not a speck.
  p.setPen(QPen(progress_, stroke_, Qt::SolidLine, fraction_ < 1 ? Qt::RoundCap : Qt::FlatCap));
  // drawArc counts sixteenths of a degree anticlockwise from 3 o'clock, so 90 * 16 starts at the
  // top and the minus sign turns it clockwise: a fraction of 0.25 gives -1440, a quarter turn.
  if (fraction_ > 0) p.drawArc(box, 90 * 16, -int(fraction_ * 360 * 16));
  centredText(p, rect(), text_, fontSize_, textColour_);
}

HalfCircleGauge::HalfCircleGauge(double value, int height, QColor track, QColor progress, QWidget* parent)
    : QWidget(parent), value_(std::clamp(value, 0.0, 1.0)), track_(track), progress_(progress) {
  setFixedSize(150, height);
}

void HalfCircleGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int stroke = 30;
  // For a widget of 150 by 140 this box is 120 by 110, hence an ellipse and not quite a circle.
  const QRectF box = QRectF(rect()).adjusted(stroke / 2.0, stroke / 2.0, -stroke / 2.0, -stroke / 2.0);
  // Qt angles run anticlockwise in 1/16 degrees; from 9 o'clock a clockwise sweep is negative.
  auto arc = [&](double radians, const QColor& colour) {
    QPainterPath path;
    path.arcMoveTo(box, 180);
    path.arcTo(box, 180, -radians * 180 / kPi);
    p.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(path);
  };
  arc(kPi, track_);
  // The share of the half turn in radians, which arc turns back into degrees: 0.5 gives about 1.57
  // and a sweep of 90 degrees, ending at the top.
  if (value_ > 0) arc(value_ * 180 * kPi / 180, progress_);
}

FailedCircleGauge::FailedCircleGauge(double percent, int size, QString text, QWidget* parent)
    : QWidget(parent), percent_(percent), text_(std::move(text)) {
  setFixedSize(size, size);
}

double FailedCircleGauge::filledFraction() const { return PerformanceFigures::fullCircleFraction(percent_); }

void FailedCircleGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  // 15 is half of the 30 px pen: a size of 250 gives a radius of 110 and an outer edge at 125, the
  // widget's own.
  const double radius = width() / 2.0 - 15;
  const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  p.setPen(QPen(fixed::grey500(), 30));
  p.drawEllipse(circle);
  // The sweep is in radians. A fraction of 1 gives 6.3, about 361 degrees, so the circle closes;
  // 0.5 gives about 180.
  const double sweep = 6.3 * filledFraction();
  if (sweep > 0) {
    p.setPen(QPen(fixed::failedArc(), 30, Qt::SolidLine, Qt::RoundCap));
    // The start angle 0 is 3 o'clock, and the negative span runs clockwise.
    p.drawArc(circle, 0, -int(sweep * 180 / kPi * 16));
  }
  centredText(p, rect(), text_, 17);
}

}  // namespace wf
