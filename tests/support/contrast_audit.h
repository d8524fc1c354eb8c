// Contrast measured from pixels: every visible text of a window (labels, buttons, fields, tabs,
// table cells) against what is painted behind it, as a candidate sees them.
#pragma once

#include "components/clamped_text.h"
#include "components/readable_colour.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextDocumentFragment>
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

// The most common colour of a box is its background (of the most common band of near colours,
// so a button's gradient fill outweighs its one-colour outline); its ink is the colour that
// stands out most from it (anti-aliased edges only lower the contrast).
inline TextContrast measureBox(const QImage& shot, QRect box) {
  TextContrast out;
  box = box.intersected(shot.rect());
  if (box.width() < 3 || box.height() < 3) return out;
  QHash<QRgb, int> counts;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) ++counts[shot.pixel(x, y) | 0xFF000000];
  auto band = [](QRgb c) { return (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3); };
  QHash<int, int> bands;
  for (auto it = counts.begin(); it != counts.end(); ++it) bands[band(it.key())] += it.value();
  int widest = 0, widestCount = -1;
  for (auto it = bands.begin(); it != bands.end(); ++it)
    if (it.value() > widestCount) widestCount = it.value(), widest = it.key();
  QRgb bg = 0;
  int most = -1;
  for (auto it = counts.begin(); it != counts.end(); ++it)
    if (band(it.key()) == widest && it.value() > most) most = it.value(), bg = it.key();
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

// Where a drop-down draws its current value (or hint): its style's field, a pixel in from each
// side, as the label is drawn.
inline QRect comboValueRect(const QComboBox* combo) {
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  option.frame = combo->hasFrame();
  option.currentText = combo->currentIndex() >= 0 ? combo->currentText() : combo->placeholderText();
  option.iconSize = combo->iconSize();
  option.subControls = QStyle::SC_All;
  return combo->style()
      ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
      .adjusted(1, 0, -1, 0);
}

// An icon of the icon fonts (a private-use glyph) is a graphic: 3:1 is what it needs.
inline bool isIconGlyph(const QString& text) {
  return text.size() <= 2 && !text.isEmpty() && text.at(0).unicode() >= 0xE000 && text.at(0).unicode() <= 0xF8FF;
}

// Every text shown in `root` (of `within` only, when given) that reads below what its size asks:
// labels (rich text too), buttons, wrapped texts, fields with their text or placeholder, the
// current choice of a drop-down and its open list, tabs, menu entries and table cells. Disabled controls are left out,
// as the contrast rule leaves them out.
inline QList<TextContrast> unreadableTexts(QWidget* root, QWidget* within = nullptr) {
  if (!within) within = root;
  // Drawn at twice the pixels: a glyph's stems then carry its own colour, where at one pixel a
  // thin "1" straddles two columns and shows only a blend of it with the background (the
  // contrast rule takes the colour the text is painted in, not its anti-aliased edges).
  constexpr int kScale = 2;
  QImage shot(root->size() * kScale, QImage::Format_RGB32);
  shot.setDevicePixelRatio(kScale);
  shot.fill(Qt::white);
  root->render(&shot);
  shot.setDevicePixelRatio(1);
  QList<TextContrast> out;
  // `area`: where in `w` the text stands (all of it when null).
  auto check = [&](QWidget* w, const QString& text, const QFont& font, QRect area = QRect()) {
    if (!w->isVisible() || text.trimmed().isEmpty() || !w->isEnabled()) return;
    // Only what shows: a text half under a bar or out of its scroll area is measured where it is seen.
    QRect seen = w->visibleRegion().boundingRect();
    if (area.isValid()) seen = seen.intersected(area);
    if (seen.isEmpty()) return;
    const QRect box(w->mapTo(root, seen.topLeft()), seen.size());
    if (!root->rect().intersects(box)) return;
    TextContrast m = measureBox(shot, QRect(box.topLeft() * kScale, box.size() * kScale));
    if (m.ratio <= 1.0) return;
    m.text = text.simplified().left(40);
    m.where = pathOf(w, root);
    m.needed = isIconGlyph(text) ? ReadableColour::kLargeText : ReadableColour::needed(font);
    if (isIconGlyph(text)) m.text = QStringLiteral("(icon)");
    if (m.ratio + 0.05 < m.needed) out << m;
  };
  for (QLabel* l : within->findChildren<QLabel*>()) {
    const bool rich =
        l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    check(l, rich ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : l->text(), l->font());
  }
  for (QAbstractButton* b : within->findChildren<QAbstractButton*>()) check(b, b->text(), b->font());
  for (ClampedText* t : within->findChildren<ClampedText*>()) check(t, t->text(), t->font());
  for (QLineEdit* e : within->findChildren<QLineEdit*>())
    if (!qobject_cast<QComboBox*>(e->parentWidget()))
      check(e, e->text().isEmpty() ? e->placeholderText() : e->text(), e->font());
  for (QPlainTextEdit* e : within->findChildren<QPlainTextEdit*>())
    check(e->viewport(), e->toPlainText().isEmpty() ? e->placeholderText() : e->toPlainText(), e->font());
  for (QComboBox* c : within->findChildren<QComboBox*>()) check(c, c->currentText(), c->font(), comboValueRect(c));
  for (QTabBar* bar : within->findChildren<QTabBar*>())
    for (int i = 0; i < bar->count(); ++i) check(bar, bar->tabText(i), bar->font(), bar->tabRect(i));
  QList<QMenu*> menus = within->findChildren<QMenu*>();
  if (auto* menu = qobject_cast<QMenu*>(within)) menus << menu;
  for (QMenu* menu : menus)
    for (QAction* action : menu->actions())
      if (action->isVisible() && action->isEnabled() && !action->isSeparator())
        check(menu, action->text(), menu->font(), menu->actionGeometry(action));
  QList<QAbstractItemView*> views = within->findChildren<QAbstractItemView*>();
  if (auto* view = qobject_cast<QAbstractItemView*>(within)) views << view;
  for (QAbstractItemView* view : views) {
    const QAbstractItemModel* model = view->model();
    if (!model || !view->isVisible()) continue;
    for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
      for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
        const QModelIndex index = model->index(r, c, view->rootIndex());
        const QVariant font = index.data(Qt::FontRole);
        check(view->viewport(), index.data(Qt::DisplayRole).toString(),
              font.isValid() ? font.value<QFont>() : view->font(), view->visualRect(index));
      }
  }
  return out;
}

// One line a fault, the same text in the same place and colours once, with the last names of
// its place.
inline QString describe(const QList<TextContrast>& list) {
  QStringList lines;
  for (const TextContrast& t : list) {
    const QString where = t.where.split('/').mid(std::max<qsizetype>(0, t.where.count('/') - 2)).join('/');
    const QString line = QString("\"%1\" [%2] %3 on %4: %5:1 < %6")
                             .arg(t.text, where, t.ink.name(), t.background.name())
                             .arg(t.ratio, 0, 'f', 2)
                             .arg(t.needed, 0, 'f', 1);
    if (!lines.contains(line)) lines << line;
  }
  return lines.join('\n');
}

}  // namespace wf::test
