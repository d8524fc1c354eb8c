#include "components/focus_keeper.h"

#include "components/focus_ring.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>

namespace wf {
namespace {

// Frame -> the content a lost focus stays in. Looked up by address alone: a control being
// deleted asks for its frame from its destructor.
QHash<const QWidget*, QPointer<QWidget>>& frames() {
  static QHash<const QWidget*, QPointer<QWidget>> all;
  return all;
}

Qt::FocusReason reasonOfMove() {
  // After a press the control in front of the candidate shows no ring, as after their own click.
  return FocusRing::lastMoveByKeyboard() ? Qt::OtherFocusReason : Qt::MouseFocusReason;
}

bool canTakeFocus(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

// A focused control deleted outright leaves its window without a focus: the next Tab would
// start from the window's first control (the app bar). The frame takes it once the deletion is
// over; before, the controls around it may be going too.
void onFocusChanged(QWidget* old, QWidget* now) {
  if (!old || now) return;
  // Only what is known of a widget still being destroyed: its address and its parents.
  if (QApplication::activeWindow() != old->window()) return;  // the window lost the activation
  QWidget* frame = FocusKeeper::frameOf(old);
  if (!frame) return;
  QTimer::singleShot(0, frame, [f = QPointer<QWidget>(frame)] {
    if (!f || QApplication::focusWidget() || !f->isVisible() || !f->isActiveWindow()) return;
    f->setFocus(reasonOfMove());
  });
}

}  // namespace

void FocusKeeper::keep(QWidget* frame, QWidget* content) {
  static const bool watching = [] {
    QObject::connect(qApp, &QApplication::focusChanged, qApp, &onFocusChanged);
    return true;
  }();
  (void)watching;
  frames().insert(frame, content ? content : frame);
  QObject::connect(frame, &QObject::destroyed, [frame] { frames().remove(frame); });
}

QWidget* FocusKeeper::frameOf(const QWidget* widget) {
  const auto& all = frames();
  for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (all.contains(w)) return const_cast<QWidget*>(w);
  return nullptr;
}

QWidget* FocusKeeper::safePlace(const QWidget* lost, QWidget* frame) {
  QWidget* content = frames().value(frame);
  if (!content) content = frame;
  if (lost == content || !content->isAncestorOf(lost)) return frame;
  // A scroll area answers Space and Enter with nothing and the arrows with a scroll.
  for (QWidget* w = lost->parentWidget(); w; w = w->parentWidget()) {
    if (qobject_cast<QAbstractScrollArea*>(w) && canTakeFocus(w) && (w->focusPolicy() & Qt::TabFocus)) return w;
    if (w == content) break;
  }
  return frame;
}

bool FocusKeeper::takeLostFocus(QWidget* frame) {
  QWidget* lost = QApplication::focusWidget();
  if (!lost || lost == frame || !frame->isAncestorOf(lost)) return false;
  // Tab from a control that can still hold the focus is the candidate's own move.
  if (canTakeFocus(lost) || !frame->isVisible()) return false;
  QWidget* place = safePlace(lost, frame);
  place->setFocus(reasonOfMove());
  // The scroll areas around the lost control still name it as their focus child; asked to keep
  // the focus in view, they would scroll to where it was.
  lost->clearFocus();
  return true;
}

}  // namespace wf
