// The one way a screen makes a line of text: its size, weight and colour. An edition colour comes
// as its pair (components/text_pairs.h) and shows in its readable shade; a fixed colour (the
// body ink, a grey) comes as it is. The colour goes on the label's own style sheet, so a sheet
// on a page or card cannot cascade over it; a chip's or badge's box goes on the same sheet.
#pragma once

#include "components/readable_colour.h"

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace wf {

struct TextStyle {
  int px = 0;  // 0: the size the label inherits
  QFont::Weight weight = QFont::Normal;
  const TextPair* pair = nullptr;  // an edition colour, readable on its background
  QColor colour{};                 // a fixed colour instead; none: the inherited one
  bool wrap = false;
  Qt::Alignment align{};
  bool plain = false;       // shown as plain text, never as markup
  QString name{};           // the object name, when the label needs one
  QString box{};            // the label's own fill, border or padding, as style-sheet declarations
  bool passClicks = false;  // clicks and hover go to what lies under it (a row that is one button)
};

QLabel* textLabel(const QString& text, const TextStyle& style, QWidget* parent = nullptr);
// Gives an existing label (an elided or wrapping one) the style.
void applyTextStyle(QLabel* label, const TextStyle& style);
// The colour a style shows in at a font: a pair's readable shade, at least as readable as the
// font's size asks.
QColor textColour(const TextStyle& style, const QFont& font);
void setTextColour(QWidget* widget, const QColor& colour);

}  // namespace wf
