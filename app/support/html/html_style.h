// The default style table of every HTML view, keyed by tag selector ("*" is every element).
// Lengths are logical pixels; borders are 1 wide and solid.
#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <optional>

namespace wf::html {

struct BoxStyle {
  std::optional<qreal> fontPx;
  std::optional<qreal> lineHeight;  // times the font size
  qreal padding = 0;                // every side
  qreal marginTop = 0;
  qreal marginBottom = 0;
  std::optional<QColor> border;
  bool bold = false;
  bool alignTopLeft = false;
};

using StyleTable = QHash<QString, BoxStyle>;

// A new table on every call.
StyleTable defaultStyle();

// Fixed sizes of the HTML view beside the style table.
namespace metrics {
constexpr qreal kScriptFontPx = 14;  // sup and sub
constexpr qreal kScriptShift = 7;    // sup up, sub down
constexpr int kTableBoxWidth = 700;  // tables are laid out at most this wide
constexpr int kTableBoxMargin = 5;   // above and below a table box
}  // namespace metrics

}  // namespace wf::html
