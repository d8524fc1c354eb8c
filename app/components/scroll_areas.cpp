#include "components/scroll_areas.h"

#include "components/focus_ring.h"
#include "components/look/scroll_bar_look.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace wf {
namespace {

// A bar that always keeps its room shows no thumb while there is nothing to scroll.
void followRange(QScrollBar* bar) {
  auto idle = [bar] {
    const bool nothing = bar->maximum() <= bar->minimum();
    if (bar->property(kScrollBarIdle).toBool() == nothing) return;
    bar->setProperty(kScrollBarIdle, nothing);
    bar->style()->unpolish(bar);
    bar->style()->polish(bar);
    bar->update();
  };
  QObject::connect(bar, &QScrollBar::rangeChanged, bar, idle);
  idle();
}

}  // namespace

void styleScrollBars(QAbstractScrollArea* area, bool reserveBar) {
  styleScrollBar(area->verticalScrollBar());
  styleScrollBar(area->horizontalScrollBar());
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
