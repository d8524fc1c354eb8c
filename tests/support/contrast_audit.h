// Contrast measured from pixels: every visible text of a window (labels, buttons with text)
// against what is painted behind it, as a candidate sees them.
#pragma once

#include "components/readable_colour.h"

#include <QAbstractButton>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace wf::test {

struct TextContrast {
  QString text;
  QString where;  // object names up the parents
  QColor ink, background;
  double ratio = 0;
  double needed = 0;
};

// The most common colour of a box is its background; its ink is the colour that stands out
// most from it (anti-aliased edges only lower the contrast).
inline TextContrast measureBox(const QImage& shot, QRect box) {
  TextContrast out;
  box = box.intersected(shot.rect());
  if (box.width() < 3 || box.height() < 3) return out;
  QHash<QRgb, int> counts;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) ++counts[shot.pixel(x, y) | 0xFF000000];
  QRgb bg = 0;
  int most = -1;
  for (auto it = counts.begin(); it != counts.end(); ++it)
    if (it.value() > most) most = it.value(), bg = it.key();
  out.background = QColor::fromRgb(bg);
  out.ratio = 1;
  for (auto it = counts.begin(); it != counts.end(); ++it) {
    if (it.value() < 2) continue;  // a stray pixel is no glyph
    const double r = ReadableColour::contrast(QColor::fromRgb(it.key()), out.background);
    if (r > out.ratio) out.ratio = r, out.ink = QColor::fromRgb(it.key());
  }
  return out;
}

inline QString pathOf(const QWidget* w, const QWidget* root) {
  QStringList names;
  for (; w && w != root; w = w->parentWidget())
    if (!w->objectName().isEmpty()) names.prepend(w->objectName());
  return names.join('/');
}

// An icon of the icon fonts (a private-use glyph) is a graphic: 3:1 is what it needs.
inline bool isIconGlyph(const QString& text) {
  return text.size() <= 2 && !text.isEmpty() && text.at(0).unicode() >= 0xE000 && text.at(0).unicode() <= 0xF8FF;
}

// Every text shown in `root` (of `within` only, when given) that reads below what its size asks.
inline QList<TextContrast> unreadableTexts(QWidget* root, QWidget* within = nullptr) {
  if (!within) within = root;
  const QImage shot = root->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QList<TextContrast> out;
  auto check = [&](QWidget* w, const QString& text) {
    if (!w->isVisible() || text.trimmed().isEmpty() || !w->isEnabled()) return;
    // Only what shows: a text half under a bar or out of its scroll area is measured where it is seen.
    const QRect seen = w->visibleRegion().boundingRect();
    if (seen.isEmpty()) return;
    const QRect box(w->mapTo(root, seen.topLeft()), seen.size());
    if (!root->rect().intersects(box)) return;
    TextContrast m = measureBox(shot, box);
    if (m.ratio <= 1.0) return;
    m.text = text.left(40);
    m.where = pathOf(w, root);
    m.needed = isIconGlyph(text) ? ReadableColour::kLargeText : ReadableColour::needed(w->font());
    if (isIconGlyph(text)) m.text = QStringLiteral("(icon)");
    if (m.ratio + 0.05 < m.needed) out << m;
  };
  for (QLabel* l : within->findChildren<QLabel*>()) check(l, l->text().contains('<') ? QString() : l->text());
  for (QAbstractButton* b : within->findChildren<QAbstractButton*>()) check(b, b->text());
  return out;
}

inline QString describe(const QList<TextContrast>& list) {
  QStringList lines;
  for (const TextContrast& t : list)
    lines << QString("\"%1\" [%2] %3 on %4: %5:1 < %6").arg(t.text, t.where, t.ink.name(), t.background.name())
                 .arg(t.ratio, 0, 'f', 2).arg(t.needed, 0, 'f', 1);
  return lines.join('\n');
}

}  // namespace wf::test
