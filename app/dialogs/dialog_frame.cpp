#include "dialogs/dialog_frame.h"

#include "components/focus_keeper.h"
#include "components/veil.h"
#include "dialogs/dialog_title.h"
#include "support/route/navigator.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace wf {
namespace {
// The dialogs open now, in the order they were shown.
QList<QPointer<DialogFrame>>& openDialogs() {
  static QList<QPointer<DialogFrame>> open;
  return open;
}

bool hasTabStop(const QWidget* dialog) {
  for (const QWidget* w : dialog->findChildren<QWidget*>())
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(dialog) && w->isEnabled()) return true;
  return false;
}
}  // namespace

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
  FocusKeeper::keep(this);
}

DialogFrame::~DialogFrame() {
  openDialogs().removeAll(this);
  giveBackFocus();
  dropVeil();
}

DialogFrame* DialogFrame::current() {
  const auto& open = openDialogs();
  for (auto it = open.crbegin(); it != open.crend(); ++it)
    if (*it && (*it)->isVisible()) return it->data();
  return nullptr;
}

void DialogFrame::open() {
  setResult(0);
  show();
}

void DialogFrame::setVisible(bool visible) {
  if (visible && !isVisible() && windowModality() != Qt::NonModal) setWindowModality(Qt::NonModal);
  if (!visible && isVisible()) closingActive_ = isActiveWindow();
  QDialog::setVisible(visible);
}

bool DialogFrame::focusNextPrevChild(bool next) {
  return FocusKeeper::takeLostFocus(this) || QDialog::focusNextPrevChild(next);
}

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
    if (!veil_) {
      hostFocus_ = window->focusWidget();
      hostFrame_ = FocusKeeper::frameOf(hostFocus_);
      veil_ = new Veil(window, [this] { onVeilTapped(); });
      // Keys that reach the window below while the dialog is open go nowhere.
      veil_->setFocus(Qt::OtherFocusReason);
    }
  }
  fitToWindow();
  openDialogs().removeAll(this);
  openDialogs().append(this);
  // The keyboard is the dialog's at once: Escape closes it and Tab walks its controls.
  raise();
  activateWindow();
}

void DialogFrame::hideEvent(QHideEvent* event) {
  openDialogs().removeAll(this);
  giveBackFocus();
  dropVeil();
  if (closingActive_ && window_ && window_->isVisible()) window_->activateWindow();
  closingActive_ = false;
  QDialog::hideEvent(event);
}

bool DialogFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && isVisible()) {
    // A window that moves (a dialog that a dialog opened over, centred again) takes it along.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) fitToWindow();
    // As a modal dialog does, it takes the activation back from the window below.
    if (event->type() == QEvent::WindowActivate)
      QTimer::singleShot(0, this, [this] {
        if (!isVisible()) return;
        raise();
        activateWindow();
      });
  }
  return QDialog::eventFilter(watched, event);
}

void DialogFrame::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Active with nothing inside that takes the focus yet (a list still loading): the dialog holds
  // it itself, once Qt has given it to what there is.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  // At once when nothing can take it, so a key pressed right away reaches the dialog.
  if (!focusWidget() && !hasTabStop(this)) setFocus(Qt::ActiveWindowFocusReason);
  QTimer::singleShot(0, this, [this] {
    if (isActiveWindow() && !QApplication::focusWidget()) setFocus(Qt::ActiveWindowFocusReason);
  });
}

void DialogFrame::onVeilTapped() {
  veilTapped();
  // A dialog that refuses the dismissal keeps the keyboard.
  if (isVisible()) {
    raise();
    activateWindow();
  }
}

void DialogFrame::giveBackFocus() {
  // Only while the veil still holds the window's focus: a page opened meanwhile took it.
  if (!veil_ || !window_ || window_->focusWidget() != veil_) return;
  QWidget* back = hostFocus_;
  if (!back || back->window() != window_ || !back->isVisible() || !back->isEnabled()) {
    if (hostFrame_ && hostFrame_->isVisible())
      back = back ? FocusKeeper::safePlace(back, hostFrame_) : hostFrame_.data();
    else if (Navigator* nav = Navigator::instance(); nav && nav->window() == window_ && nav->currentPage())
      back = nav->currentPage();
    else back = window_;
  }
  back->setFocus(Qt::ActiveWindowFocusReason);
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
