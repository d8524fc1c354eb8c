/*
 * Turns a TextStyle into a label's font, palette and style sheet. The font is settled first,
 * because the contrast a colour pair must reach depends on it. Fields left at their defaults
 * mostly leave the label as it was, though weight and wrapping are set each time.
 */
#include "components/text_label.h"

#include "components/wrap_label.h"

#include <QLabel>
#include <QStringList>

#include <algorithm>

namespace wf {

QColor textColour(const TextStyle& style, const QFont& font) {
  if (!style.pair) return style.colour;
  TextPair pair = *style.pair;
  // Works on a copy, since the pairs are shared constants. The stricter need wins: a pair that
  // asks only for large-text contrast is raised when the font is small.
  pair.needed = std::max(pair.needed, ReadableColour::needed(font));
  return pair.resolve().text;
}

namespace {

QString colourSheet(const QColor& colour) {
  return QStringLiteral("color: rgba(%1, %2, %3, %4);")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(colour.alpha());
}

void setPaletteText(QWidget* widget, const QColor& colour) {
  QPalette p = widget->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::Text, colour);
  widget->setPalette(p);
}

}  // namespace

void setTextColour(QWidget* widget, const QColor& colour) {
  setPaletteText(widget, colour);
  // Replaces the widget's whole sheet, including any box that applyTextStyle put there.
  widget->setStyleSheet(colourSheet(colour));
}

void applyTextStyle(QLabel* label, const TextStyle& style) {
  QFont font = label->font();
  if (style.px > 0) font.setPixelSize(style.px);
  font.setWeight(style.weight);
  label->setFont(font);
  label->setWordWrap(style.wrap);
  if (style.plain) label->setTextFormat(Qt::PlainText);
  if (style.align) label->setAlignment(style.align);
  const QColor colour = textColour(style, font);
  if (colour.isValid()) setPaletteText(label, colour);
  QStringList sheet;
  if (colour.isValid()) sheet << colourSheet(colour);
  if (!style.box.isEmpty()) sheet << style.box;
  // The box is joined to the colour as bare declarations, so it must not carry a selector. With
  // neither, an existing sheet is left alone.
  if (!sheet.isEmpty()) label->setStyleSheet(sheet.join(u' '));
  if (style.passClicks) label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QLabel* textLabel(const QString& text, const TextStyle& style, QWidget* parent) {
  // Its sizes are measured once for every label of the same text and look.
  QLabel* label = style.wrap ? new WrapLabel(text, parent) : new MeasuredLabel(text, parent);
  if (!style.name.isEmpty()) label->setObjectName(style.name);
  applyTextStyle(label, style);
  return label;
}

}  // namespace wf
