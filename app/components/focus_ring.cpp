/*
 * Draws the ring as a child widget laid over its target, hidden until the focus arrives by
 * keyboard or from the program. The ring is an event filter on the target, to follow its size and
 * stay on top, and on the focus taker, whose focus and mouse events switch it on and off. Each
 * ring remembers how its own control got the focus, while one flag shared by all rings remembers
 * the candidate's last move.
 */
#include "components/focus_ring.h"

#include "components/readable_colour.h"
#include "util/partners/partner_params.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>

#include <algorithm>

namespace wf {
namespace {
bool& lastByKeyboard() {
  static bool byKeyboard = false;
  return byKeyboard;
}
}  // namespace

bool FocusRing::lastMoveByKeyboard() { return lastByKeyboard(); }

FocusRing* FocusRing::attach(QWidget* target, const Style& style, QWidget* focusTaker) {
  return new FocusRing(target, style, focusTaker ? focusTaker : target);
}

FocusRing* FocusRing::of(const QWidget* target) {
  // Direct children only, as a control nested in the target may carry a ring of its own.
  return target ? target->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

FocusRing::FocusRing(QWidget* target, const Style& style, QWidget* focusTaker)
    : QWidget(target), style_(style), focusTaker_(focusTaker) {
  setObjectName("FocusRing");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(target->rect());
  hide();
  target->installEventFilter(this);
  if (focusTaker != target) focusTaker->installEventFilter(this);
}

void FocusRing::setStyle(const Style& style) {
  style_ = style;
  update();
}

void FocusRing::setUnder(const QColor& under) {
  style_.under = under;
  update();
}

QColor FocusRing::colour() const { return colourFor(PartnerParams::instance(), style_.under); }

QColor FocusRing::colourFor(const PartnerParams& edition, const QColor& under) {
  constexpr double kStandsOut = 3.0;  // what a focus mark needs against its surroundings
  // The primary shade nearest to 500, lighter or darker, that stands out from what lies under it.
  const std::vector<QColor> shades = ReadableColour::primaryShades(edition);
  const int middle = int(std::find(shades.begin(), shades.end(), edition.primary500()) - shades.begin());
  // Walks outwards from 500: with it at index 5 the order is 5, 6, 4, 7, 3, so at equal distance
  // the higher index wins.
  for (int step = 0; step < int(shades.size()); ++step)
    for (int at : {middle + step, middle - step})
      if (at >= 0 && at < int(shades.size()) && ReadableColour::contrast(shades[std::size_t(at)], under) >= kStandsOut)
        return shades[std::size_t(at)];
  // No shade of the edition stands out from a mid-tone fill; white or black always does.
  const QColor white(Qt::white);
  return ReadableColour::contrast(white, under) >= kStandsOut ? white : QColor(Qt::black);
}

void FocusRing::light(bool on) {
  if (on == isVisible()) return;
  setVisible(on);
  // Children added while the ring was hidden lie above it; the filter raises only a visible one.
  if (on) raise();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  QWidget* target = parentWidget();
  if (watched == target) {
    if (event->type() == QEvent::Resize) setGeometry(target->rect());
    // A child added later (a rebuilt face) would stack above the ring.
    if (event->type() == QEvent::ChildAdded && isVisible())
      QMetaObject::invokeMethod(
          this, [this] { raise(); }, Qt::QueuedConnection);
  }
  if (watched == focusTaker_) {
    switch (event->type()) {
      case QEvent::FocusIn:
        switch (static_cast<QFocusEvent*>(event)->reason()) {
          case Qt::MouseFocusReason: byKeyboard_ = lastByKeyboard() = false; break;
          case Qt::TabFocusReason:
          case Qt::BacktabFocusReason:
          case Qt::ShortcutFocusReason: byKeyboard_ = lastByKeyboard() = true; break;
          // Lights this ring but leaves the shared flag, since a move by the program says nothing
          // of the candidate's last one.
          case Qt::OtherFocusReason: byKeyboard_ = true; break;
          default: break;  // back from a popup or another window: as it was
        }
        light(byKeyboard_);
        break;
      case QEvent::FocusOut: light(false); break;
      case QEvent::MouseButtonPress:
        // A press on a control that already has the focus brings no FocusIn, so the ring is put
        // out here.
        byKeyboard_ = lastByKeyboard() = false;
        light(false);
        break;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  constexpr qreal kWidth = 2;
  // The pen is centred on its path, so the path lies 1 pixel further in for the 2 pixel stroke to
  // end at the inset's edge; a radius of 4 likewise becomes 3.
  const QRectF ring =
      QRectF(rect().marginsRemoved(style_.inset)).adjusted(kWidth / 2, kWidth / 2, -kWidth / 2, -kWidth / 2);
  p.setPen(QPen(colour(), kWidth));
  p.setBrush(Qt::NoBrush);
  const qreal r = std::max<qreal>(0, style_.radius - kWidth / 2);
  p.drawRoundedRect(ring, r, r);
}

}  // namespace wf
