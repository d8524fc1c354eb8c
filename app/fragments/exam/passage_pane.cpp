#include "fragments/exam/passage_pane.h"

#include "components/fixed_colours.h"
#include "components/scroll_areas.h"
#include "support/responsive/operations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace wf {

PassagePane::PassagePane(QWidget* text, QScrollArea* questionPane, int reserveBelow, QWidget* parent)
    : QScrollArea(parent), questionPane_(questionPane), reserveBelow_(reserveBelow) {
  setObjectName(QStringLiteral("PassagePane"));
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  styleScrollBars(this, true);  // one width for the passage, laid out once
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // A box of its own, so the passage's last visible line does not run into the question. It
  // is painted here, not by a sheet, which would put the passage's views through style-sheet
  // polishing: the frame's width is the room of the border and of the padding above and below
  // (the bar sits inside it), the viewport's side margins the rest of the padding at the sides.
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(kBorder + kPadding.height());
  const int sides = kPadding.width() - kPadding.height();
  setViewportMargins(sides, 0, sides, 0);
  makeSeeThrough(this);
  // The holder's layout gives the scroll area the text's height for its width. It goes in
  // once the pane has its width: set any earlier, the text would be laid out at a width it
  // never shows at.
  holder_ = new QWidget(viewport());
  holder_->hide();
  holder_->setAutoFillBackground(false);
  auto* box = new QVBoxLayout(holder_);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(text);
  Operations::scrollConfig(this);
  if (questionPane_) questionPane_->viewport()->installEventFilter(this);
  setFixedHeight(kMinHeight);
}

void PassagePane::prepareLike(const PassagePane& shown) {
  if (widget() || !shown.widget()) return;
  const int width = shown.viewport()->width();
  holder_->resize(width, holder_->heightForWidth(width));
}

void PassagePane::keepInView(QWidget* last) {
  last_ = last;
  if (last) last->installEventFilter(this);
  fitLater();
}

void PassagePane::resizeEvent(QResizeEvent* event) {
  if (!widget() && isVisible()) takeText();
  QScrollArea::resizeEvent(event);
  fitLater();
}

void PassagePane::showEvent(QShowEvent* event) {
  if (!widget()) takeText();
  QScrollArea::showEvent(event);
  fitLater();
}

bool PassagePane::event(QEvent* event) {
  if (event->type() != QEvent::Paint) return QScrollArea::event(event);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(fixed::grey400(), kBorder));
  p.setBrush(fixed::page());
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  return true;
}

void PassagePane::wheelEvent(QWheelEvent* event) {
  QScrollBar* bar = verticalScrollBar();
  const int before = bar->value();
  QScrollArea::wheelEvent(event);
  if (bar->value() != before || event->angleDelta().y() == 0 || !questionPane_) return;
  // At its end the wheel scrolls the question pane. Handed on here, not left to go up: the
  // window system sends the rest of a touchpad's stroke to the widget that took its start.
  QCoreApplication::sendEvent(questionPane_->verticalScrollBar(), event);
  event->accept();
}

bool PassagePane::eventFilter(QObject* watched, QEvent* event) {
  // Only moves and resizes matter; checking the type first also keeps the pane pointer
  // untouched while the question pane is being destroyed.
  if (event->type() != QEvent::Resize && event->type() != QEvent::Move) return QScrollArea::eventFilter(watched, event);
  const bool outer = event->type() == QEvent::Resize && questionPane_ && watched == questionPane_->viewport();
  const bool options = watched == last_;
  if (outer || options) fitLater();
  return QScrollArea::eventFilter(watched, event);
}

void PassagePane::takeText() {
  // Sized first, so setting it asks the text for its height at this width only.
  holder_->resize(std::max(1, viewport()->width()), holder_->height());
  setScrollContent(this, holder_);
}

void PassagePane::fitLater() {
  if (fitQueued_) return;
  fitQueued_ = true;
  QMetaObject::invokeMethod(
      this, [this] { fit(); }, Qt::QueuedConnection);
}

void PassagePane::fit() {
  fitQueued_ = false;
  if (!isVisible() || !widget()) return;  // measured when shown
  const int width = viewport()->width() > 0 ? viewport()->width() : 300;
  const int chrome = std::max(0, this->height() - viewport()->height());  // border and padding
  const int text = widget()->heightForWidth(width);
  const int wanted = text > 0 ? text + chrome : -1;
  int room = wanted;
  QWidget* content = questionPane_ ? questionPane_->widget() : nullptr;
  if (content && content->isAncestorOf(this) && last_ && content->isAncestorOf(last_)) {
    const int top = mapTo(content, QPoint(0, 0)).y();
    const int below = last_->mapTo(content, QPoint(0, last_->height())).y() - (top + height());
    room = questionPane_->viewport()->height() - top - std::max(0, below) - reserveBelow_;
  }
  const int height = std::max(1, std::min(wanted > 0 ? wanted : kMinHeight, std::max(kMinHeight, room)));
  if (height == this->height() && maximumHeight() == height) return;
  setFixedHeight(height);
  // Move the question and options now, so no frame shows the passage over them.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (w->layout()) w->layout()->activate();
    if (w == content) break;
  }
}

}  // namespace wf
