#include "components/look/scroll_bar_look.h"

#include <QScrollBar>
#include <QString>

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
      " QScrollBar[%2=\"true\"]::handle:disabled { background: transparent; }"
      " QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
      " QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
                                   .arg(kBarWidth)
                                   .arg(QLatin1String(kScrollBarKeepsRoom));
  return sheet;
}

}  // namespace

void styleScrollBar(QScrollBar* bar) { bar->setStyleSheet(barSheet()); }

}  // namespace wf
