#include "components/scroll_areas.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace wf {
namespace {

constexpr int kBarWidth = 10;

// The thumb in grey 600, which reads against white and the cream page; the track stays clear.
const QString& barSheet() {
  static const QString sheet = QStringLiteral(
      "QScrollBar:vertical { background: transparent; width: %1px; margin: 0; }"
      " QScrollBar:horizontal { background: transparent; height: %1px; margin: 0; }"
      " QScrollBar::handle { background: #757575; border-radius: 3px; margin: 2px; }"
      " QScrollBar::handle:hover, QScrollBar::handle:pressed { background: #616161; }"
      " QScrollBar::handle:vertical { min-height: 32px; }"
      " QScrollBar::handle:horizontal { min-width: 32px; }"
      " QScrollBar[wfIdle=\"true\"]::handle { background: transparent; }"
      " QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
      " QScrollBar::add-page, QScrollBar::sub-page { background: none; }").arg(kBarWidth);
  return sheet;
}

void styleBar(QScrollBar* bar) { bar->setStyleSheet(barSheet()); }

// A bar that always keeps its room shows no thumb while there is nothing to scroll.
void followRange(QScrollBar* bar) {
  auto idle = [bar] {
    const bool nothing = bar->maximum() <= bar->minimum();
    if (bar->property("wfIdle").toBool() == nothing) return;
    bar->setProperty("wfIdle", nothing);
    bar->style()->unpolish(bar);
    bar->style()->polish(bar);
    bar->update();
  };
  QObject::connect(bar, &QScrollBar::rangeChanged, bar, idle);
  idle();
}

}  // namespace

void styleScrollBars(QAbstractScrollArea* area, bool reserveBar) {
  styleBar(area->verticalScrollBar());
  styleBar(area->horizontalScrollBar());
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
  area->setProperty("wfTransparent", options.transparent);
  if (options.transparent) area->viewport()->setAutoFillBackground(false);
  if (content) setScrollContent(area, content);
  return area;
}

void setScrollContent(QScrollArea* area, QWidget* content) {
  area->setWidget(content);
  // After setWidget, which turns the content's own background filling on.
  if (area->property("wfTransparent").toBool()) content->setAutoFillBackground(false);
}

QScrollArea* transparentScrollArea(QWidget* content, QWidget* parent) { return scrollArea(content, parent); }

}  // namespace wf
