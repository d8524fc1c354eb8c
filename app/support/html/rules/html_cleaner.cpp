#include "support/html/rules/html_cleaner.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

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

// The scan for where a text can be cut, after the tokenizer's rules for tags.
namespace scan {

bool isTagSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r'; }
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool isOneOf(const QString& name, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (name == QLatin1String(n)) return true;
  return false;
}

// Elements that have no end tag.
bool isVoid(const QString& name) {
  return isOneOf(name, {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "image", "img",
                        "input", "keygen", "link", "meta", "param", "source", "track", "wbr"});
}

// Past these the scan stops: their content is not markup, or they change how what follows parses.
bool endsTheScan(const QString& name) {
  return isOneOf(
      name, {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "noscript", "plaintext",
             "template", "html", "head", "body", "frameset", "select", "annotation-xml", "mglyph", "malignmark"});
}

// HTML start tags that close maths or SVG around them.
bool leavesForeignContent(const QString& name) {
  return isOneOf(
      name, {"b",       "big",  "blockquote", "body",  "br", "center", "code", "dd",   "div", "dl",    "dt",   "em",
             "embed",   "h1",   "h2",         "h3",    "h4", "h5",     "h6",   "head", "hr",  "i",     "img",  "li",
             "listing", "menu", "meta",       "nobr",  "ol", "p",      "pre",  "ruby", "s",   "small", "span", "strong",
             "strike",  "sub",  "sup",        "table", "tt", "u",      "ul",   "var",  "font"});
}

// Maths and SVG elements whose content is HTML again.
bool isIntegrationPoint(const QString& name) {
  return isOneOf(name, {"mi", "mo", "mn", "ms", "mtext", "foreignobject", "desc"});
}

struct OpenElement {
  QString name;
  bool foreign;
};

// Where the piece of `text` from `from` ends: after a tag that leaves no element open, the tags
// since `from` having opened and closed in order, at least `pieceLength` on. A parser then
// starts the next piece in the state it starts a text in. Where the scan cannot be sure of that,
// the piece runs to the end.

}  // namespace scan

qsizetype pieceEnd(const QString& text, qsizetype from, qsizetype pieceLength) {
  using namespace scan;
  std::vector<OpenElement> open;
  const qsizetype n = text.size();
  qsizetype i = from;
  auto at = [&](qsizetype k) { return k < n ? text[k] : QChar(); };
  auto startsWith = [&](qsizetype k, QLatin1String s) { return QStringView(text).mid(k).startsWith(s); };
  while (true) {
    i = text.indexOf(u'<', i);
    if (i < 0) break;
    if (startsWith(i, QLatin1String("<!--"))) {
      // The comment forms that end early or oddly stop the scan.
      if (at(i + 4) == u'>' || startsWith(i + 4, QLatin1String("->"))) break;
      const qsizetype close = text.indexOf(QLatin1String("-->"), i + 4);
      if (close < 0) break;
      if (QStringView(text).mid(i + 4, close - i - 4).contains(QLatin1String("--!>"))) break;
      i = close + 3;
      continue;
    }
    if (at(i + 1) == u'!' || at(i + 1) == u'?') break;
    const bool end = at(i + 1) == u'/';
    qsizetype k = i + (end ? 2 : 1);
    if (!isAsciiLetter(at(k))) {
      if (end) break;  // a bogus comment or an ignored tag
      ++i;             // a "<" in text
      continue;
    }
    const qsizetype nameStart = k;
    while (k < n && !isTagSpace(text[k]) && text[k] != u'/' && text[k] != u'>') ++k;
    const QString name = text.mid(nameStart, k - nameStart).toLower();
    if (end) {
      while (k < n && isTagSpace(text[k])) ++k;
      if (at(k) != u'>' || open.empty() || open.back().name != name) break;
      open.pop_back();
      i = k + 1;
    } else {
      // The attributes: only a value may be quoted, and a "/" just before the ">" closes the tag.
      bool selfClosing = false, closed = false;
      while (k < n) {
        const QChar c = text[k];
        if (isTagSpace(c)) {
          ++k;
        } else if (c == u'>') {
          closed = true;
          break;
        } else if (c == u'/') {
          ++k;
          if (at(k) == u'>') {
            selfClosing = true;
            closed = true;
            break;
          }
        } else {
          ++k;  // an attribute's name, which may begin with "="
          while (k < n && !isTagSpace(text[k]) && text[k] != u'/' && text[k] != u'>' && text[k] != u'=') ++k;
          while (k < n && isTagSpace(text[k])) ++k;
          if (at(k) != u'=') continue;
          ++k;
          while (k < n && isTagSpace(text[k])) ++k;
          const QChar q = at(k);
          if (q == u'"' || q == u'\'') {
            const qsizetype close = text.indexOf(q, k + 1);
            if (close < 0) break;
            k = close + 1;
          } else {
            while (k < n && !isTagSpace(text[k]) && text[k] != u'>') ++k;
          }
        }
      }
      if (!closed || endsTheScan(name)) break;
      i = k + 1;
      const bool inForeign = !open.empty() && open.back().foreign && !isIntegrationPoint(open.back().name);
      if (inForeign) {
        if (leavesForeignContent(name)) break;
        if (!selfClosing) open.push_back({name, true});
      } else if (name == QLatin1String("math") || name == QLatin1String("svg")) {
        if (!selfClosing) open.push_back({name, true});
      } else if (!isVoid(name)) {
        // Another link or nobr inside one is taken apart by the parser.
        const bool nested = (name == QLatin1String("a") || name == QLatin1String("nobr")) &&
                            std::any_of(open.begin(), open.end(), [&](const OpenElement& e) { return e.name == name; });
        if (nested) break;
        open.push_back({name, false});
      }
    }
    if (open.empty() && i - from >= pieceLength) return i;
  }
  return n;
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

std::unique_ptr<Node> HtmlCleaner::purify(const QString& html) {
  return removePTags(removeStyleAndClassAttributes(html));
}

HtmlCleaner::InPieces::InPieces(const QString& html, qsizetype pieceLength)
    : text_(removeStyleAndClassAttributes(html)), pieceLength_(pieceLength) {}

void HtmlCleaner::InPieces::appendNextTo(Node& root) {
  if (done()) return;
  const qsizetype end = pieceEnd(text_, from_, pieceLength_);
  const std::unique_ptr<Node> piece = removePTags(text_.mid(from_, end - from_));
  from_ = end;
  root.appendChildrenOf(*piece);
}

}  // namespace wf::html
