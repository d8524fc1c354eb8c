#include "support/html/rules/html_cleaner.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace wf::html {

namespace {

// A paragraph inside a header or data cell that itself lies inside a table.
bool isParagraphInTableCell(const Node& n) {
  if (!n.isElement("p")) return false;
  const Node* cell = n.closestAncestor({"th", "td"});
  while (cell) {
    if (cell->closestAncestor({"table"})) return true;
    cell = cell->closestAncestor({"th", "td"});
  }
  return false;
}

}  // namespace

QString HtmlCleaner::removeStyleAndClassAttributes(const QString& html) {
  static const QRegularExpression kStyle(QStringLiteral("\\sstyle=\"[^\"]*\""));
  static const QRegularExpression kClass(QStringLiteral("\\sclass=\"[^\"]*\""));
  static const QRegularExpression kWidth(QStringLiteral("\\swidth=\"[^\"]*\""));
  QString out = html;
  out.remove(kStyle);
  out.remove(kClass);
  // Fixed widths are dropped for the HTML layout; inside math they are MathML's spaces and stay.
  static const QRegularExpression kMath(QStringLiteral("<math[\\s>/][\\s\\S]*?(</math\\s*>|$)"),
                                        QRegularExpression::CaseInsensitiveOption);
  QString kept;
  kept.reserve(out.size());
  qsizetype from = 0;
  for (auto it = kMath.globalMatch(out); it.hasNext();) {
    const auto m = it.next();
    kept += out.mid(from, m.capturedStart() - from).remove(kWidth);
    kept += m.captured();
    from = m.capturedEnd();
  }
  kept += out.mid(from).remove(kWidth);
  return kept;
}

std::unique_ptr<Node> HtmlCleaner::removePTags(const QString& html) {
  std::unique_ptr<Node> doc = parseFragment(html);

  std::vector<Node*> cellParagraphs;
  for (Node* n : doc->descendantElements())
    if (isParagraphInTableCell(*n)) cellParagraphs.push_back(n);
  for (Node* p : cellParagraphs) p->unwrap();

  std::vector<Node*> blocks;
  for (Node* n : doc->descendantElements())
    if (n->isElement("p") || n->isElement("div")) blocks.push_back(n);
  for (Node* b : blocks) {
    if (b->innerHtml().trimmed().isEmpty()) b->replaceWith(Node::element(QStringLiteral("br")));
  }

  // An mstyle that sets the alphabet, the display style, the script level or the size keeps
  // them for the conversion (a bold or a display-size answer means something); any other is
  // unwrapped.
  static const QStringList kKept = {"mathvariant", "displaystyle", "scriptlevel", "mathsize"};
  std::vector<Node*> styles;
  for (Node* n : doc->descendantElements())
    if (n->isElement("mstyle") &&
        std::none_of(kKept.begin(), kKept.end(), [n](const QString& a) { return n->hasAttribute(a); }))
      styles.push_back(n);
  for (Node* s : styles) s->unwrap();

  return doc;
}

std::unique_ptr<Node> HtmlCleaner::purify(const QString& html) { return removePTags(removeStyleAndClassAttributes(html)); }

}  // namespace wf::html
