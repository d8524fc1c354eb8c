/*
 * Gives a scroll bar its look through a style sheet put together from a thumb colour and a pressed
 * colour. The grey look shares one sheet among its bars, while a bar on another fill gets a sheet
 * made for its own colours.
 */
#include "components/look/scroll_bar_look.h"

#include "components/fixed_colours.h"

#include <QColor>
#include <QScrollBar>
#include <QString>

namespace wf {

namespace {

constexpr int kBarWidth = 10;

// The track stays clear; the thumb is filled.
QString sheetWith(const QString& thumb, const QString& pressed) {
  // The first `arg` fills both %1 places with the width; the second fills %2 to %4 in one pass.
  // The property selector hides the thumb just for a disabled bar that keeps its room.
  return QStringLiteral(
             "QScrollBar:vertical { background: transparent; width: %1px; margin: 0; }"
             " QScrollBar:horizontal { background: transparent; height: %1px; margin: 0; }"
             " QScrollBar::handle { background: %3; border-radius: 3px; margin: 2px; }"
             " QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %4; }"
             " QScrollBar::handle:vertical { min-height: 32px; }"
             " QScrollBar::handle:horizontal { min-width: 32px; }"
             " QScrollBar[%2=\"true\"]::handle:disabled { background: transparent; }"
             " QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
             " QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
      .arg(kBarWidth)
      .arg(QLatin1String(kScrollBarKeepsRoom), thumb, pressed);
}

// The thumb in grey 600, which reads against white and the cream page.
const QString& barSheet() {
  // Put together on the first call and reused from then on.
  static const QString sheet = sheetWith(fixed::grey600().name(), fixed::grey700().name());
  return sheet;
}

}  // namespace

void styleScrollBar(QScrollBar* bar) { bar->setStyleSheet(barSheet()); }

void styleScrollBar(QScrollBar* bar, const QColor& thumb, const QColor& under) {
  // Records the fill for other code to read; the sheet itself doesn't use it.
  bar->setProperty(kScrollBarUnder, under);
  // One shade serves both places, so this thumb doesn't change under the pointer.
  bar->setStyleSheet(sheetWith(thumb.name(), thumb.name()));
}

}  // namespace wf
