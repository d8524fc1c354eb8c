#include "components/scroll_areas.h"

#include "components/focus_ring.h"
#include "components/look/scroll_bar_look.h"
#include "components/readable_colour.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace wf {
namespace {

const QColor kThumb = QColor::fromRgb(0x75, 0x75, 0x75);  // the look's own grey

// A bar that always keeps its room is disabled while there is nothing to scroll, and shows no
// thumb then.
void followRange(QScrollBar* bar) {
  auto follow = [bar] { bar->setEnabled(bar->maximum() > bar->minimum()); };
  QObject::connect(bar, &QScrollBar::rangeChanged, bar, follow);
  follow();
}

// A bar styled as it is first shown: a sideways bar that never shows (nothing scrolls sideways)
// does not pay for the parse of its sheet.
class StyleWhenShown : public QObject {
 public:
  explicit StyleWhenShown(QScrollBar* bar) : QObject(bar) { bar->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShowToParent) {
      watched->removeEventFilter(this);
      styleScrollBar(static_cast<QScrollBar*>(watched));
      deleteLater();
    }
    return false;
  }
};

}  // namespace

void styleScrollBars(QAbstractScrollArea* area, bool reserveBar) {
  if (reserveBar) area->verticalScrollBar()->setProperty(kScrollBarKeepsRoom, true);
  styleScrollBar(area->verticalScrollBar());
  if (area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) new StyleWhenShown(area->horizontalScrollBar());
  else styleScrollBar(area->horizontalScrollBar());
  FocusRing::attach(area, {.radius = 4});
  if (reserveBar) {
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    followRange(area->verticalScrollBar());
  }
}

QScrollArea* scrollArea(QWidget* content, QWidget* parent, const ScrollOptions& options) {
  auto* area = new QScrollArea(parent);
  if (!options.framed) area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  if (!options.sideways) area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  styleScrollBars(area, options.reserveBar);
  if (options.under) {
    const QColor thumb = ReadableColour::onBackground(kThumb, *options.under, {}, ReadableColour::kLargeText);
    styleScrollBar(area->verticalScrollBar(), thumb, *options.under);
    if (options.sideways) styleScrollBar(area->horizontalScrollBar(), thumb, *options.under);
  }
  if (options.transparent) makeSeeThrough(area);
  if (content) setScrollContent(area, content);
  return area;
}

void setScrollContent(QScrollArea* area, QWidget* content) {
  area->setWidget(content);
  // After setWidget, which turns the content's own background filling on.
  if (isSeeThrough(area)) content->setAutoFillBackground(false);
}

QScrollArea* transparentScrollArea(QWidget* content, QWidget* parent) { return scrollArea(content, parent); }

}  // namespace wf
