// The keyboard's focus shown by a control's ring (components/focus_ring.h), as a candidate sees
// it: Tab from the stop before the control brings the focus to it and lights its ring, drawn all
// the way round in a shade that stands out from what it lies on; Shift+Tab takes the focus back
// and the ring goes; focus from a click lights nothing. The window must be shown and active.
#pragma once

#include "components/focus_ring.h"
#include "components/readable_colour.h"
#include "settle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

namespace wf::test {

inline QString widgetName(const QWidget* w) {
  if (!w) return QStringLiteral("nothing");
  return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// A widget Tab stops at in its window, as Qt chooses them.
inline bool isTabStop(const QWidget* w) {
  return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(w->window()) && w->isEnabled() &&
         !w->focusProxy() && !w->isWindow();
}

// The stop Tab comes from to reach `taker`: the one before it in the focus chain, outside `shown`.
inline QWidget* tabStopBefore(QWidget* taker, const QWidget* shown) {
  for (QWidget* w = taker->previousInFocusChain(); w && w != taker; w = w->previousInFocusChain())
    if (w != shown && !shown->isAncestorOf(w) && w->window() == taker->window() && isTabStop(w)) return w;
  return nullptr;
}

// Empty when the ring of `shown` behaves as above while `taker` (`shown` itself when null) takes
// the focus; otherwise what went wrong.
inline QString focusRingFault(QWidget* shown, QWidget* taker = nullptr) {
  if (!taker) taker = shown;
  // A row a layout has just taken is shown on a later turn of the event loop.
  if (!QTest::qWaitFor([taker] { return taker->isVisible(); }, kWaitMs))
    return widgetName(taker) + QStringLiteral(" is not shown");
  FocusRing* ring = FocusRing::of(shown);
  if (!ring) return widgetName(shown) + QStringLiteral(" has no focus ring");
  QWidget* before = tabStopBefore(taker, shown);
  if (!before) return QStringLiteral("no stop before ") + widgetName(taker) + QStringLiteral(" to Tab from");
  before->setFocus(Qt::MouseFocusReason);
  // A stop may hand its focus on (a drop-down to its list's editor): Tab goes from where it is.
  before = QApplication::focusWidget();
  if (!before || before->window() != taker->window())
    return QStringLiteral("the window of %1 does not take the focus (%2 has it)")
        .arg(widgetName(taker), widgetName(QApplication::focusWidget()));

  QTest::keyClick(before, Qt::Key_Tab);
  if (QApplication::focusWidget() != taker)
    return QStringLiteral("Tab from %1 reached %2, not %3")
        .arg(widgetName(before), widgetName(QApplication::focusWidget()), widgetName(taker));
  if (!ring->isLit())
    return QStringLiteral("Tab brought the focus to %1 without lighting its ring").arg(widgetName(taker));
  QCoreApplication::processEvents();
  const QColor colour = ring->colour();
  if (ReadableColour::contrast(colour, ring->style().under) < 3.0)
    return QStringLiteral("the ring %1 does not stand out from %2").arg(colour.name(), ring->style().under.name());

  // Drawn all the way round: points along the ring's middle line each have its colour close by.
  const QImage shot = shown->grab().toImage();
  const qreal dpr = shot.devicePixelRatio();
  const QRectF box = QRectF(shown->rect().marginsRemoved(ring->style().inset)).adjusted(1, 1, -1, -1);
  const qreal radius = std::max<qreal>(0, ring->style().radius - 1);
  QPainterPath path;
  path.addRoundedRect(box, radius, radius);
  constexpr int kSamples = 64;
  int drawn = 0;
  for (int i = 0; i < kSamples; ++i) {
    const QPointF at = path.pointAtPercent(qreal(i) / kSamples) * dpr;
    bool found = false;
    for (int dy = -1; dy <= 1 && !found; ++dy)
      for (int dx = -1; dx <= 1 && !found; ++dx) {
        const QPoint p(int(at.x()) + dx, int(at.y()) + dy);
        if (!shot.rect().contains(p)) continue;
        const QColor c = shot.pixelColor(p);
        found = std::max({std::abs(c.red() - colour.red()), std::abs(c.green() - colour.green()),
                          std::abs(c.blue() - colour.blue())}) <= 40;
      }
    if (found) ++drawn;
  }
  if (drawn < kSamples * 9 / 10)
    return QStringLiteral("the ring of %1 is drawn at %2 of %3 points round it")
        .arg(widgetName(shown))
        .arg(drawn)
        .arg(kSamples);

  // The stop before, as the page now is (rows that came in meanwhile are stops too).
  before = tabStopBefore(taker, shown);
  QTest::keyClick(taker, Qt::Key_Tab, Qt::ShiftModifier);
  if (!before || (QApplication::focusWidget() != before && !before->isAncestorOf(QApplication::focusWidget())))
    return QStringLiteral("Shift+Tab from %1 reached %2")
        .arg(widgetName(taker), widgetName(QApplication::focusWidget()));
  if (ring->isLit()) return QStringLiteral("the ring stays lit after the focus left");
  taker->setFocus(Qt::MouseFocusReason);  // as a click gives it
  if (QApplication::focusWidget() != taker) return widgetName(taker) + QStringLiteral(" does not take a click's focus");
  if (ring->isLit()) return QStringLiteral("a click's focus lit the ring");
  return {};
}

// The stops of Tab in `window` that show no ring (text fields show their focus in their own
// border and are left out).
inline QStringList unringedTabStops(QWidget* window) {
  QStringList out;
  QWidget* w = window;
  for (int guard = 0; guard < 10000; ++guard) {
    w = w->nextInFocusChain();
    if (!w || w == window) break;
    if (!isTabStop(w) || w->window() != window) continue;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) continue;
    bool ringed = false;
    for (QWidget* p = w; p && !ringed; p = p->parentWidget()) {
      FocusRing* ring = FocusRing::of(p);
      ringed = ring && (p == w || ring->isFor(w));
    }
    if (!ringed) out << widgetName(w);
  }
  return out;
}

}  // namespace wf::test
