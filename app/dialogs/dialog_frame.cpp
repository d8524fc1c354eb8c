#include "dialogs/dialog_frame.h"

#include "components/veil.h"
#include "dialogs/dialog_title.h"
#include "support/route/navigator.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace wf {

DialogFrame::DialogFrame(const Frame& frame, QWidget* parent)
    : QDialog(parent), column_(new QVBoxLayout(this)), minimumWidth_(frame.minimumWidth) {
  setObjectName(frame.name);
  setWindowTitle(frame.title);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, frame.background);
  setPalette(p);
  column_->setContentsMargins(frame.margins);
  column_->setSpacing(frame.spacing);
  if (frame.titleLine) {
    title_ = dialogTitle(frame.title, frame.titleWeight, this);
    title_->setWordWrap(true);
    column_->addWidget(title_);
  }
  if (minimumWidth_ > 0) setMinimumWidth(minimumWidth_);
}

DialogFrame::~DialogFrame() { dropVeil(); }

QWidget* DialogFrame::hostWindow(QWidget* from) {
  if (from) return from->window();
  return Navigator::instance();
}

QSize DialogFrame::fittingSize(QSize window) {
  return {std::max(1, window.width() - 2 * kWindowMargin), std::max(1, window.height() - 2 * kWindowMargin)};
}

void DialogFrame::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
  if (window && window != this) {
    if (window_ != window) {
      if (window_) window_->removeEventFilter(this);
      window_ = window;
      window->installEventFilter(this);
    }
    if (!veil_) veil_ = new Veil(window, [this] { veilTapped(); });
  }
  fitToWindow();
}

void DialogFrame::hideEvent(QHideEvent* event) {
  dropVeil();
  QDialog::hideEvent(event);
}

bool DialogFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize && isVisible()) fitToWindow();
  return QDialog::eventFilter(watched, event);
}

void DialogFrame::fitToWindow() {
  if (!window_) return;
  const QSize room = fittingSize(window_->size());
  setMaximumSize(room);
  if (minimumWidth_ > 0) setMinimumWidth(std::min(minimumWidth_, room.width()));
  resize(size().boundedTo(room));
  centre();
}

bool DialogFrame::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  // The layout has taken the change by now (it sees the request before the dialog does).
  if (event->type() == QEvent::LayoutRequest && isVisible()) fitHeightToContent();
  return handled;
}

void DialogFrame::fitHeightToContent() {
  if (!layout() || !layout()->hasHeightForWidth()) return;
  int needed = layout()->totalHeightForWidth(width());
  if (window_) needed = std::min(needed, fittingSize(window_->size()).height());
  if (needed > height()) resize(width(), needed);
}

void DialogFrame::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (isVisible()) centre();
}

void DialogFrame::centre() {
  if (!window_) return;
  const QPoint middle = window_->mapToGlobal(window_->rect().center());
  move(middle - QPoint(width() / 2, height() / 2));
}

void DialogFrame::dropVeil() {
  if (!veil_) return;
  // Maybe in the middle of the press that closes the dialog.
  veil_->hide();
  veil_->deleteLater();
  veil_ = nullptr;
}

}  // namespace wf
