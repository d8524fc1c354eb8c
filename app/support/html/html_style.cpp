/*
 * Builds a fresh table of box styles by tag; only the "*" entry sets font size and line height.
 */
#include "support/html/html_style.h"

namespace wf::html {

StyleTable defaultStyle() {
  const QColor grey(0x9E, 0x9E, 0x9E);
  StyleTable t;
  BoxStyle all;
  all.fontPx = 19;
  // At 19 px text this gives 30.4 px.
  all.lineHeight = 1.6;
  t.insert(QStringLiteral("*"), all);

  BoxStyle p;
  p.padding = 1;
  p.marginTop = 2;
  p.marginBottom = 2;
  t.insert(QStringLiteral("p"), p);
  t.insert(QStringLiteral("div"), p);

  BoxStyle th;
  th.padding = 6;
  th.border = grey;
  th.bold = true;
  th.alignTopLeft = true;
  t.insert(QStringLiteral("th"), th);

  // Copies th, so later edits to its padding, border or alignment reach td too.
  BoxStyle td = th;
  td.bold = false;
  t.insert(QStringLiteral("td"), td);

  BoxStyle list;
  list.marginTop = 4;
  list.marginBottom = 4;
  t.insert(QStringLiteral("ul"), list);
  t.insert(QStringLiteral("li"), list);
  return t;
}

}  // namespace wf::html
