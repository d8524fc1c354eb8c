/*
 * Paints a rounded box that acts like a button, and a coloured disc that can sit on it. Left click
 * and the keys Return, Enter and Space all end in tap(), which runs the caller's action if there
 * is one. A click counts only when press and release both fall on the card, and pressed_ carries
 * that between the two events.
 */
#include "components/tap_card.h"

#include "components/focus_ring.h"
#include "components/icons.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace wf {

TapCard::TapCard(Style style, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), style_(std::move(style)), onTap_(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setContentsMargins(style_.outerMargin, style_.outerMargin, style_.outerMargin, style_.outerMargin);
  FocusRing::attach(this,
                    {.radius = qreal(style_.radius),
                     .inset = QMargins(style_.outerMargin, style_.outerMargin, style_.outerMargin, style_.outerMargin),
                     .under = underRing(style_.fill)});
}

// What the focus ring lies on: the fill where it is one opaque colour, a gradient's first colour,
// else the white page.
QColor TapCard::underRing(const QBrush& fill) {
  if (const QGradient* gradient = fill.gradient(); gradient && !gradient->stops().isEmpty())
    return gradient->stops().first().second;
  // A see-through fill such as the default Qt::transparent has alpha 0 and falls through to white.
  if (fill.style() == Qt::SolidPattern && fill.color().alpha() == 255) return fill.color();
  return Qt::white;
}

void TapCard::tap() {
  if (onTap_) onTap_();
}

void TapCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A pen 1 wide is centred on the outline, so half a pixel more keeps it on whole pixels: with a
  // margin of 8 the box starts at 8.5 and the line covers 8 to 9.
  const qreal m = style_.outerMargin + (style_.border ? 0.5 : 0);
  const QRectF box = QRectF(rect()).adjusted(m, m, -m, -m);
  p.setBrush(style_.fill);
  p.setPen(style_.border ? QPen(*style_.border, 1) : QPen(Qt::NoPen));
  p.drawRoundedRect(box, style_.radius, style_.radius);
}

void TapCard::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void TapCard::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = pressed_;
  // Cleared before tap(), so the action never finds a press still pending.
  pressed_ = false;
  if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) tap();
}

void TapCard::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    tap();
    return;
  }
  QWidget::keyPressEvent(event);
}

IconCircle::IconCircle(const QColor& fill, const QString& glyph, int radius, int glyphSize, QWidget* parent)
    : QWidget(parent), fill_(fill), glyph_(glyph), glyphSize_(glyphSize) {
  setFixedSize(2 * radius, 2 * radius);
  // Clicks on the disc go to the widget under it, so it leaves no dead spot on a card.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconCircle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(fill_);
  p.drawEllipse(QRectF(rect()));
  if (glyph_.isEmpty()) return;
  p.setPen(Qt::white);
  p.setFont(Icons::materialFont(glyphSize_));
  p.drawText(rect(), Qt::AlignCenter, Icons::material(glyph_));
}

}  // namespace wf
