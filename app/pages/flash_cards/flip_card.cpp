/*
 * Draws a turn from two snapshots rather than from live widgets. toggle() flips showsFront_, grabs
 * both sides, hides the incoming one and starts the animation; paintEvent squeezes the snapshots
 * by progress_, and the finished handler shows the real side and emits turned. showsFront_ changes
 * at the start of a turn, so isFront() already names the side being turned to.
 */
#include "pages/flash_cards/flip_card.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QVariantAnimation>

#include <cmath>

namespace wf {
namespace {

int& turnLength() {
  static int ms = 500;
  return ms;
}

}  // namespace

int FlipCard::turnMs() { return turnLength(); }
void FlipCard::setTurnMsForTests(int ms) { turnLength() = ms; }

FlipCard::FlipCard(QWidget* parent) : QWidget(parent) {
  setObjectName("FlipCard");
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
  turn_ = new QVariantAnimation(this);
  turn_->setStartValue(0.0);
  turn_->setEndValue(1.0);
  connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    progress_ = v.toDouble();
    update();
  });
  // Stopping a turn early does not reach this handler, so an interrupted turn emits no turned;
  // only one that runs to its end does.
  connect(turn_, &QVariantAnimation::finished, this, [this] {
    from_ = QPixmap();
    to_ = QPixmap();
    if (QWidget* side = showsFront_ ? front_.data() : back_.data()) side->show();
    update();
    emit turned(showsFront_);
  });
}

// Needs newly made widgets: a current side passed in again would still be deleted by the
// deleteLater below.
void FlipCard::setSides(QWidget* front, QWidget* back) {
  for (QWidget* old : {front_.data(), back_.data()})
    if (old) {
      stack_->removeWidget(old);
      old->deleteLater();
    }
  front_ = front;
  back_ = back;
  stack_->addWidget(front);
  stack_->addWidget(back);
  stack_->setCurrentWidget(showsFront_ ? front : back);
  // Making a side current shows it, which would cover the snapshots of a running turn.
  if (isTurning()) (showsFront_ ? front : back)->hide();
}

bool FlipCard::isTurning() const { return turn_->state() == QAbstractAnimation::Running; }

void FlipCard::toggle() {
  QWidget* fromSide = showsFront_ ? front_.data() : back_.data();
  QWidget* toSide = showsFront_ ? back_.data() : front_.data();
  if (!fromSide || !toSide) return;
  if (isTurning()) turn_->stop();
  showsFront_ = !showsFront_;
  // The stacked layout sizes only its current page, so the incoming side may still have an old
  // size.
  toSide->resize(size());
  from_ = fromSide->grab();
  stack_->setCurrentWidget(toSide);
  to_ = toSide->grab();
  if (turnMs() <= 0) {
    emit turned(showsFront_);
    return;
  }
  toSide->hide();
  progress_ = 0;
  turn_->setDuration(turnMs());
  turn_->start();
}

void FlipCard::resetToFront() {
  if (isTurning()) turn_->stop();
  from_ = QPixmap();
  to_ = QPixmap();
  showsFront_ = true;
  if (front_) {
    stack_->setCurrentWidget(front_);
    front_->show();
  }
  update();
}

void FlipCard::paintEvent(QPaintEvent*) {
  if (!isTurning() || from_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The width follows |cos|: at progress 0.25 a card 400 wide draws 282 pixels from x = 59, and at
  // 0.5 it draws none, which hides the swap of snapshots.
  const double scale = std::abs(std::cos(progress_ * M_PI));
  const QPixmap& side = progress_ < 0.5 ? from_ : to_;
  const int w = int(width() * scale);
  p.drawPixmap(QRect((width() - w) / 2, 0, w, height()), side);
}

void FlipCard::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void FlipCard::mouseReleaseEvent(QMouseEvent* event) {
  const bool tap = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (tap) toggle();
}

}  // namespace wf
