// Which characters a widget tree sets that the font each widget draws with cannot show (they
// would come out as empty boxes): labels, buttons, tabs and menu entries.
#pragma once

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QWidget>

namespace wf::test {

// Tests the text one code point at a time and appends a line for each that the font lacks, so a
// repeated character is listed each time. missingGlyphs chooses the texts and fonts and hands the
// same list to every call. The code is padded to four hex digits: 0xe9 gives "U+00e9".
inline void collectMissing(const QString& where, const QString& text, const QFont& font, QStringList& out) {
  const QFontMetrics metrics(font);
  // Surrogate pairs are joined here, so a character above U+FFFF is looked up whole.
  for (const char32_t c : text.toUcs4()) {
    const QChar::Category category = QChar::category(c);
    if (QChar::isSpace(c) || category == QChar::Other_Format || category == QChar::Other_Control) continue;
    if (!metrics.inFontUcs4(c))
      out << QStringLiteral("%1: U+%2 in %3").arg(where).arg(uint(c), 4, 16, QLatin1Char('0')).arg(font.family());
  }
}

inline QStringList missingGlyphs(const QWidget* root) {
  QStringList out;
  // findChildren leaves out the root, so it goes in first.
  QList<const QWidget*> widgets{root};
  for (const QWidget* w : root->findChildren<QWidget*>()) widgets << w;
  for (const QWidget* w : widgets) {
    const QString where =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (const auto* menu = qobject_cast<const QMenu*>(w)) {  // closed menus count: they open later
      for (const QAction* a : menu->actions()) collectMissing(where, a->text(), menu->font(), out);
      continue;
    }
    // Visibility is relative to the root, so a tree not yet shown can be checked; a hidden root
    // still counts.
    if (!w->isVisibleTo(root) && w != root) continue;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      const bool rich = label->textFormat() == Qt::RichText ||
                        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
      // Markup is stripped and entities decoded first: "<b>&eacute;</b>" is checked as "é".
      collectMissing(where, rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text(),
                     label->font(), out);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      // A mnemonic's ampersand is not drawn: "&Save" is checked as "Save".
      collectMissing(where, QString(button->text()).remove(QLatin1Char('&')), button->font(), out);
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) collectMissing(where, tabs->tabText(i), tabs->font(), out);
    }
  }
  return out;
}

}  // namespace wf::test
