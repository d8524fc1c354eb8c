#include "support/html/rules/mathml_to_tex.h"

#include "texmath/tex_syntax.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace wf::html {

namespace {

// Appends the node's TeX to `tex`, which is the TeX before it (a letter after a control word
// takes a space).
void texOf(const Node& node, QString& tex);

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// True when the text ends in a control word such as \sin, so a letter after it would merge.
// No command is longer than this: a longer run of letters is letters (a row of identifiers),
// and looking no further keeps a long row's conversion as long as the row.
constexpr int kLongestControlWord = 32;
bool endsWithControlWord(const QString& tex) {
  const int end = int(tex.size());
  int i = end;
  while (i > 0 && end - i <= kLongestControlWord && isAsciiLetter(tex[i - 1])) --i;
  if (i == end || end - i > kLongestControlWord) return false;
  int slashes = 0;
  for (int j = i - 1; j >= 0 && tex[j] == u'\\'; --j) ++slashes;
  return slashes % 2 == 1;
}

void append(QString& tex, const QString& piece) {
  if (piece.isEmpty()) return;
  if (isAsciiLetter(piece[0]) && endsWithControlWord(tex)) tex += u' ';
  tex += piece;
}

bool isInvisibleOperator(QChar c) { return c.unicode() >= 0x2061 && c.unicode() <= 0x2064; }

enum class Mode { Math, Text };

// Token text as TeX: the characters TeX treats specially become their escaped forms.
QString escapeTex(const QString& text, Mode mode) {
  QString out;
  out.reserve(text.size());
  bool afterWord = false;  // the last thing written is a control word
  auto word = [&](const char* w) {
    out += QLatin1String(w);
    afterWord = true;
  };
  for (QChar c : text) {
    if (isInvisibleOperator(c)) continue;
    if (afterWord && isAsciiLetter(c)) out += u' ';
    afterWord = false;
    switch (c.unicode()) {
      case '%':
      case '&':
      case '#':
      case '$':
      case '_':
      case '{':
      case '}':
        out += u'\\';
        out += c;
        break;
      case '~':
        if (mode == Mode::Math) word("\\sim");
        else out += QLatin1String("\\textasciitilde{}");
        break;
      case '\\':
        if (mode == Mode::Math) word("\\backslash");
        else out += QLatin1String("\\textbackslash{}");
        break;
      case '^':
        if (mode == Mode::Math) out += QChar(0x02C6);
        else out += QLatin1String("\\textasciicircum{}");
        break;
      default: out += c;
    }
  }
  return out;
}

const QHash<QString, QString>& functionNames() {
  static const QHash<QString, QString> kNames = {
      {"sin", "\\sin"}, {"sinh", "\\sinh"}, {"csc", "\\csc"}, {"csch", "csch"},   {"cos", "\\cos"}, {"cosh", "\\cosh"},
      {"sec", "\\sec"}, {"sech", "\\sech"}, {"tan", "\\tan"}, {"tanh", "\\tanh"}, {"cot", "\\cot"}, {"coth", "\\coth"},
      {"log", "\\log"}, {"ln", "\\ln"},     {"{", "\\{"},     {"}", "\\}"}};
  return kNames;
}

// The TeX of a function name beyond the table above, spaced as an operator: TeX's own command
// where it has one (the last six take limits in display style), else \operatorname. "" for a
// word that names no function.
QString functionNameTex(const QString& t) {
  static const QSet<QString> kCommands = {"arcsin", "arccos", "arctan", "lg",  "exp", "deg", "dim", "ker", "arg",
                                          "hom",    "gcd",    "Pr",     "lim", "max", "min", "sup", "inf", "det"};
  static const QSet<QString> kOthers = {"cosec",   "sgn",     "erf",     "lcm",    "arcsec", "arccsc", "arccot",
                                        "arcsinh", "arccosh", "arctanh", "arsinh", "arcosh", "artanh"};
  if (kCommands.contains(t)) return u'\\' + t;
  if (kOthers.contains(t)) return QStringLiteral("\\operatorname{") + t + u'}';
  return {};
}

bool isWord(const QString& t) {
  if (t.size() < 2) return false;
  for (QChar c : t)
    if (!c.isLetter()) return false;
  return true;
}

// The command that opens an alphabet of mathvariant ("\\mathbf{" ...), or "" for none; normal
// and italic only where `all` (an mstyle's content, where letters and words mix).
QString alphabetCommand(const QString& variant, bool all) {
  if (variant.isEmpty()) return {};
  static const QHash<QString, QString> kVariants = {{"bold", "\\mathbf{"},
                                                    {"bold-italic", "\\boldsymbol{"},
                                                    {"double-struck", "\\mathbb{"},
                                                    {"script", "\\mathcal{"},
                                                    {"fraktur", "\\mathfrak{"},
                                                    {"sans-serif", "\\mathsf{"},
                                                    {"monospace", "\\mathtt{"},
                                                    {"bold-script", "\\mathbfcal{"},
                                                    {"bold-fraktur", "\\mathbffrak{"},
                                                    {"bold-sans-serif", "\\mathbfsf{"},
                                                    {"sans-serif-italic", "\\mathsfit{"},
                                                    {"sans-serif-bold-italic", "\\mathbfsfit{"}};
  if (all && variant == QLatin1String("normal")) return QStringLiteral("\\mathrm{");
  if (all && variant == QLatin1String("italic")) return QStringLiteral("\\mathit{");
  return kVariants.value(variant);
}

// The characters of a text that show: invisible operators take no room.
qsizetype shownLength(const QString& t) {
  qsizetype n = 0;
  for (const uint c : t.toUcs4())
    if (!(c >= 0x2061 && c <= 0x2064)) ++n;
  return n;
}

// The TeX of a token element whose text is `raw`.
QString tokenTex(const Node& node, const QString& raw) {
  const QString t = raw.trimmed();
  const auto fn = functionNames().constFind(t);
  if (fn != functionNames().cend()) return *fn;
  if (raw.startsWith(u'&') && raw.endsWith(u';')) {
    QString cmd = t;
    cmd.replace(cmd.indexOf(u'&'), 1, u'\\');
    cmd.chop(1);
    if (texmath::parses(cmd)) return cmd;
    // A name the typesetter has no symbol for is the text it reads, upright as a word is.
    return QStringLiteral("\\mathrm{") + escapeTex(t, Mode::Math) + u'}';
  }
  // The alphabet a token asks for; a single letter in mi is italic and a word upright already.
  const QString variant = node.attribute(QStringLiteral("mathvariant")).trimmed();
  const bool word = isWord(t);
  if (!t.isEmpty()) {
    QString wrap = alphabetCommand(variant, false);
    if (variant == QLatin1String("normal") && node.isElement("mi") && !word) wrap = QStringLiteral("\\mathrm{");
    if (variant == QLatin1String("italic") && word) wrap = QStringLiteral("\\mathit{");
    if (!wrap.isEmpty()) return wrap + escapeTex(t, Mode::Math) + u'}';
  }
  // A word is upright, not a product of letters. A function name is spaced as one; any other
  // word of an identifier names a thing (mol, kPa, NaCl) and is spaced as a letter, so the "+"
  // after it keeps its room; a word of an operator is one. A function of the table in other
  // capitals (Sin) is kept as written.
  if (word && !node.isElement("mn") && !functionNames().contains(t.toLower())) {
    if (const QString function = functionNameTex(t); !function.isEmpty()) return function;
    if (node.isElement("mi")) return QStringLiteral("\\mathrm{") + t + u'}';
    return QStringLiteral("\\operatorname{") + t + u'}';
  }
  // An identifier of more than one character is upright whatever its characters (x1, x').
  if (node.isElement("mi") && variant.isEmpty() && shownLength(t) > 1)
    return QStringLiteral("\\mathrm{") + escapeTex(t, Mode::Math) + u'}';
  // An operator is upright, a letter written as one too (the d of dx).
  const QList<uint> chars = t.toUcs4();
  if (node.isElement("mo") && chars.size() == 1 && QChar::isLetter(chars[0]) && variant.isEmpty())
    return QStringLiteral("\\mathrm{") + t + u'}';
  return escapeTex(t, Mode::Math);
}

// Text of mtext and ms, shown upright; ms between its quotes. Only space, tab, line feed and
// carriage return collapse; a no-break space stays, as TeX's ~.
QString textTex(const Node& node) {
  static const QRegularExpression kWhite(QStringLiteral("[ \\t\\n\\r]+"));
  QString t = node.textContent().replace(kWhite, QStringLiteral(" "));
  if (t.startsWith(u' ')) t.remove(0, 1);
  if (t.endsWith(u' ')) t.chop(1);
  if (node.isElement("ms")) {
    const auto quote = [&](const char* name) {
      const QString n = QString::fromLatin1(name);
      return node.hasAttribute(n) ? node.attribute(n) : QStringLiteral("\"");
    };
    t = quote("lquote") + t + quote("rquote");
  }
  if (t.isEmpty()) return {};
  return QStringLiteral("\\text{") + escapeTex(t, Mode::Text).replace(QChar(0xA0), u'~') + u'}';
}

// The TeX delimiter of a fence character ("(", "\\{", "\\langle" ...), or "" when it is none.
QString delimiterTex(QChar c) {
  static const QHash<QChar, QString> kDelimiters = {{u'(', "("},
                                                    {u'[', "["},
                                                    {u'{', "\\{"},
                                                    {u'|', "|"},
                                                    {QChar(0x2016), "\\|"},
                                                    {QChar(0x2225), "\\|"},
                                                    {QChar(0x27E8), "\\langle"},
                                                    {QChar(0x2329), "\\langle"},
                                                    {QChar(0x230A), "\\lfloor"},
                                                    {QChar(0x2308), "\\lceil"},
                                                    {u')', ")"},
                                                    {u']', "]"},
                                                    {u'}', "\\}"},
                                                    {QChar(0x27E9), "\\rangle"},
                                                    {QChar(0x232A), "\\rangle"},
                                                    {QChar(0x230B), "\\rfloor"},
                                                    {QChar(0x2309), "\\rceil"},
                                                    {u'<', "\\langle"},
                                                    {u'>', "\\rangle"}};
  return kDelimiters.value(c);
}

// The TeX delimiter of a fence operator, or "" when the node is not one that opens (or
// closes) a fence.
QString fenceDelimiter(const Node& node, bool opening) {
  if (!node.isElement("mo") || node.attribute(QStringLiteral("stretchy")) == QLatin1String("false")) return {};
  const QString t = node.textContent().trimmed();
  if (t.size() != 1) return {};
  static const QString kOpening = QStringLiteral("([{|\u2016\u2225\u27E8\u2329\u230A\u2308");
  static const QString kClosing = QStringLiteral(")]}|\u2016\u2225\u27E9\u232A\u230B\u2309");
  return (opening ? kOpening : kClosing).contains(t[0]) ? delimiterTex(t[0]) : QString();
}

bool isLargeOperatorText(const QString& t) {
  static const QString kLarge =
      QStringLiteral("\u2211\u220F\u2210\u222B\u222C\u222D\u222E\u22C3\u22C2\u2A01\u2A02\u2A00");
  return t.size() == 1 && kLarge.contains(t[0]);
}

// Content that stands taller than a line: fences around it have to grow.
bool isTall(const Node& node) {
  for (const Node* c : node.elementChildren()) {
    const QString& n = c->tag();
    if (n == QLatin1String("mfrac") || n == QLatin1String("mtable") || n == QLatin1String("msqrt") ||
        n == QLatin1String("mroot"))
      return true;
    if (n == QLatin1String("mo") && isLargeOperatorText(c->textContent().trimmed())) return true;
    if (isTall(*c)) return true;
  }
  return false;
}

// The TeX accent for an accent character over (or under) a base; wide forms for a base of more
// than one letter. "" when the character is no accent.
QString accentCommand(const Node& mark, bool wideBase, bool under) {
  if (!mark.isElement("mo") && !mark.isElement("mi")) return {};
  const QString t = mark.textContent().trimmed();
  if (t.size() != 1) return {};
  const char16_t c = t[0].unicode();
  if (under) {
    if (c == 0x23DF) return QStringLiteral("\\underbrace");
    if (c == '_' || c == 0xAF || c == 0x332 || c == 0x203E || c == 0x2012 || c == 0x2013 || c == 0x2015 || c == 0x2212)
      return QStringLiteral("\\underline");
    return {};
  }
  switch (c) {
    case '^':
    case 0x2C6:
    case 0x302: return wideBase ? "\\widehat" : "\\hat";
    case '~':
    case 0x2DC:
    case 0x303: return wideBase ? "\\widetilde" : "\\tilde";
    case 0xAF:
    case 0x304:
    case 0x305:
    case 0x203E:
    case '_':
    case 0x2015:
    case 0x2212: return wideBase ? "\\overline" : "\\bar";
    case 0x2192:
    case 0x20D7:
    case 0x21C0: return wideBase ? "\\overrightarrow" : "\\vec";
    case 0x2190:
    case 0x20D6: return "\\overleftarrow";
    case 0x2D9:
    case 0x307: return "\\dot";
    case 0xA8:
    case 0x308: return "\\ddot";
    case 0x2C7:
    case 0x30C: return "\\check";
    case 0x2D8:
    case 0x306: return "\\breve";
    case 0xB4:
    case 0x301:
    case 0x2032: return "\\acute";
    case '`':
    case 0x2CB:
    case 0x300: return "\\grave";
    case 0x23DE: return "\\overbrace";
    default: return {};
  }
}

// A base of one character token (a single letter or digit) takes the narrow accents.
bool isSingleCharacter(const Node& node) {
  const Node* n = &node;
  while (n->isElement("mrow") && n->elementChildren().size() == 1) n = n->elementChildren()[0];
  if (!n->isElement("mi") && !n->isElement("mn") && !n->isElement("mo")) return false;
  return n->textContent().trimmed().toUcs4().size() == 1;
}

// A MathML length in em (named spaces, em, ex, px and pt at the text's 19 px); nullopt when it
// cannot be read.
std::optional<double> lengthInEm(QString value) {
  value = value.trimmed();
  static const QHash<QString, double> kNamed = {
      {"veryverythinmathspace", 1}, {"verythinmathspace", 2},  {"thinmathspace", 3},         {"mediummathspace", 4},
      {"thickmathspace", 5},        {"verythickmathspace", 6}, {"veryverythickmathspace", 7}};
  if (const auto named = kNamed.constFind(value); named != kNamed.cend()) return *named / 18.0;
  if (value.startsWith(QLatin1String("negative")))
    if (const auto named = kNamed.constFind(value.mid(8)); named != kNamed.cend()) return -*named / 18.0;
  static const QRegularExpression kLength(QStringLiteral("^([-+]?(?:\\d+\\.?\\d*|\\.\\d+))\\s*(em|ex|px|pt|mu|)$"));
  const auto m = kLength.match(value);
  if (!m.hasMatch()) return std::nullopt;
  const double n = m.captured(1).toDouble();
  const QString unit = m.captured(2);
  if (unit == QLatin1String("em")) return n;
  if (unit == QLatin1String("ex")) return n * 0.43;
  if (unit == QLatin1String("mu")) return n / 18.0;
  if (unit == QLatin1String("px")) return n / 19.0;
  if (unit == QLatin1String("pt")) return n * 4.0 / 3.0 / 19.0;
  return n == 0 ? std::optional<double>(0) : std::nullopt;  // a bare number other than 0 has no unit
}

// TeX for a space of `em`, backwards when negative: TeX's named spaces where one is that wide.
// Nothing for none. Past a thousand em the number would be written with an exponent, which
// TeX does not read; no page is that wide.
QString spaceTex(double em) {
  if (std::abs(em) <= 0.005) return {};
  em = std::clamp(em, -1000.0, 1000.0);
  const struct {
    double em;
    const char* tex;
  } kNamed[] = {{3 / 18.0, "\\,"}, {4 / 18.0, "\\:"}, {5 / 18.0, "\\;"},
                {1, "\\quad"},     {2, "\\qquad"},    {-3 / 18.0, "\\!"}};
  for (const auto& n : kNamed)
    if (std::abs(em - n.em) < 0.01) return QString::fromLatin1(n.tex);
  return QStringLiteral("\\hspace{%1em}").arg(QString::number(em, 'g', 4));
}

// The width in em of a space character written inside an operator, or nullopt for any other
// character.
std::optional<double> spaceCharacterWidth(QChar c) {
  switch (c.unicode()) {
    case 0x2001:
    case 0x2003:
    case 0x3000: return 1;
    case 0x2000:
    case 0x2002:
    case 0x2007: return 0.5;
    case 0x2004: return 1 / 3.0;
    case 0x00A0:
    case 0x2005:
    case 0x2008: return 0.25;
    case 0x205F: return 4 / 18.0;
    case 0x2006:
    case 0x2009:
    case 0x202F: return 1 / 6.0;
    case 0x200A: return 1 / 12.0;
    default: return std::nullopt;
  }
}

// The TeX of a piece after another, a letter never running into a command before it.
QString joined(const QStringList& pieces) {
  QString out;
  for (const QString& p : pieces) append(out, p);
  return out;
}

// An operator with the room it asks for: its lspace and rspace stand instead of the room its
// class takes (it is braced then, an ordinary atom between its own spaces), and space
// characters before and after its text add to them. A side not given keeps its class's room;
// a letter has none in TeX, so it takes MathML's room for an operator of its own, a thick
// space (the d of "f(t) dt"). A large operator keeps its class, which also places its limits.
QString operatorTex(const Node& node) {
  // Only XML's white space is trimmed: the space characters of the text are the operator's room.
  const QString text = node.textContent();
  const auto xmlSpace = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
  qsizetype from = 0, to = text.size();
  while (from < to && xmlSpace(text[from])) ++from;
  while (to > from && xmlSpace(text[to - 1])) --to;
  double before = 0, after = 0;
  while (from < to && spaceCharacterWidth(text[from])) before += *spaceCharacterWidth(text[from++]);
  while (to > from && spaceCharacterWidth(text[to - 1])) after += *spaceCharacterWidth(text[--to]);
  const QString core = text.mid(from, to - from);
  if (core.trimmed().isEmpty()) return spaceTex(before + after);
  QString tex = tokenTex(node, core);
  const auto given = [&](const QString& name) {
    return node.hasAttribute(name) ? lengthInEm(node.attribute(name)) : std::nullopt;
  };
  const std::optional<double> lspace = given(QStringLiteral("lspace")), rspace = given(QStringLiteral("rspace"));
  if ((lspace || rspace) && !isLargeOperatorText(core.trimmed())) {
    const texmath::SpaceAround own = texmath::spaceBetweenLetters(tex);
    const double ownBefore = own.before / 18.0, ownAfter = own.after / 18.0;
    const bool letter = std::all_of(core.begin(), core.end(), [](QChar c) { return c.isLetter(); });
    const double unspecified = letter ? 5 / 18.0 : -1;
    const double left = lspace.value_or(unspecified >= 0 ? unspecified : ownBefore);
    const double right = rspace.value_or(unspecified >= 0 ? unspecified : ownAfter);
    if (std::abs(left - ownBefore) > 0.005 || std::abs(right - ownAfter) > 0.005) {
      if (own.before != 0 || own.after != 0) tex = u'{' + tex + u'}';
      before += left;
      after += right;
    }
  }
  if (spaceTex(before).isEmpty() && spaceTex(after).isEmpty()) return tex;
  return joined({spaceTex(before), tex, spaceTex(after)});
}

// Whether a TeX text ends in a space command: scripts after it would stand on nothing.
bool endsWithSpace(const QString& tex) {
  static const QRegularExpression kSpace(QStringLiteral("(\\\\[,:;! ]|\\\\q?quad|\\\\hspace\\{[^{}]*\\})\\s*$"));
  return kSpace.match(tex).hasMatch();
}

QString convertAlone(const Node& node) {
  QString tex;
  texOf(node, tex);
  return tex;
}

// The operator a child is or carries scripts on, or nullptr.
const Node* operatorOf(const Node& node) {
  const Node* n = &node;
  for (;;) {
    const auto& kids = n->elementChildren();
    if (n->isElement("mo")) return n;
    const bool scripted = n->isElement("msub") || n->isElement("msup") || n->isElement("msubsup");
    if (kids.empty() || !(scripted || (n->isElement("mrow") && kids.size() == 1))) return nullptr;
    n = kids[0];
  }
}

bool isParallelBar(const Node* node) {
  const Node* op = node ? operatorOf(*node) : nullptr;
  return op && op->textContent().trimmed() == QStringLiteral("\u2225");
}

// Which children of a row are "parallel to" bars standing as the fences of a norm: a bar that
// says it is a fence, and both bars of a pair in turn whose first opens (starts the row or
// follows an operator) or whose second closes (ends the row, goes before an operator or
// carries a script). Any other bar stays a relation (AB parallel to CD). Empty for a row
// without such bars.
std::vector<bool> normBars(const std::vector<const Node*>& kids) {
  std::vector<bool> fence;
  std::vector<size_t> bars;
  for (size_t i = 0; i < kids.size(); ++i) {
    if (!isParallelBar(kids[i])) continue;
    if (fence.empty()) fence.assign(kids.size(), false);
    bars.push_back(i);
    const Node* op = operatorOf(*kids[i]);
    const QString form = op->attribute(QStringLiteral("form")).trimmed();
    fence[i] = op->attribute(QStringLiteral("fence")).trimmed() == QLatin1String("true") ||
               form == QLatin1String("prefix") || form == QLatin1String("postfix");
  }
  for (size_t k = 0; k + 1 < bars.size(); k += 2) {
    const size_t i = bars[k], j = bars[k + 1];
    const bool opens = i == 0 || kids[i - 1]->isElement("mo");
    const bool scripted = kids[j]->isElement("msub") || kids[j]->isElement("msup") || kids[j]->isElement("msubsup");
    const bool closes = j + 1 == kids.size() || kids[j + 1]->isElement("mo") || scripted;
    if (opens || closes) fence[i] = fence[j] = true;
  }
  return fence;
}

void appendChildren(const Node& node, QString& tex) {
  const auto& kids = node.elementChildren();
  const std::vector<bool> norms = normBars(kids);
  for (size_t i = 0; i < kids.size(); ++i) {
    if (norms.empty() || !norms[i]) {
      texOf(*kids[i], tex);
      continue;
    }
    // The bar of a norm, ordinary as TeX's \| is.
    QString piece = convertAlone(*kids[i]);
    const qsizetype at = piece.indexOf(QChar(0x2225));
    if (at >= 0) piece.replace(at, 1, QStringLiteral("\\|"));
    append(tex, piece);
  }
}

bool hasNoBar(const Node& node) {
  if (!node.isElement("mfrac") || node.elementChildren().size() != 2) return false;
  static const QRegularExpression kZero(QStringLiteral("^\\s*0*(\\.0*)?\\s*(pt|em|ex|px|)\\s*$"));
  const QString t = node.attribute(QStringLiteral("linethickness"));
  return !t.isEmpty() && kZero.match(t).hasMatch();
}

void appendBinomial(const Node& frac, QString& tex) {
  const auto& kids = frac.elementChildren();
  tex += QLatin1String("\\binom{");
  texOf(*kids[0], tex);
  tex += QLatin1String("}{");
  texOf(*kids[1], tex);
  tex += u'}';
}

// A row of "(", a fraction without a bar and ")": a binomial coefficient.
bool appendBinomialRow(const Node& node, QString& tex) {
  const auto& kids = node.elementChildren();
  if (kids.size() != 3 || !hasNoBar(*kids[1])) return false;
  if (fenceDelimiter(*kids[0], true) != QLatin1String("(") || fenceDelimiter(*kids[2], false) != QLatin1String(")"))
    return false;
  appendBinomial(*kids[1], tex);
  return true;
}

// A row between fence operators around tall content: \left ... \right, with a lone bar
// between them (the "such that" of a set) as \middle. False when the row is not one.
bool appendFencedRow(const Node& node, QString& tex) {
  const auto& kids = node.elementChildren();
  if (kids.size() < 2) return false;
  const QString open = fenceDelimiter(*kids.front(), true);
  QString close = fenceDelimiter(*kids.back(), false);
  // A brace opening cases has no closer.
  const bool openOnly = close.isEmpty() && open == QLatin1String("\\{");
  if (open.isEmpty() || (close.isEmpty() && !openOnly) || !isTall(node)) return false;
  if (openOnly) close = u'.';
  else if (kids.size() < 3) return false;
  // The first fence has to close at the last child, not inside the row: (a)+(b) is two pairs.
  const auto isBar = [](const QString& d) { return d == QLatin1String("|") || d == QLatin1String("\\|"); };
  int depth = 1;
  for (size_t i = 1; i + 1 < kids.size(); ++i) {
    const QString opens = fenceDelimiter(*kids[i], true), closes = fenceDelimiter(*kids[i], false);
    if (!opens.isEmpty() && !isBar(opens)) ++depth;
    if (!closes.isEmpty() && !isBar(closes) && --depth <= 0) return false;
  }
  const size_t end = openOnly ? kids.size() : kids.size() - 1;
  const Node* middle = nullptr;
  int bars = 0;
  for (size_t i = 1; i < end; ++i) {
    const QString t = kids[i]->isElement("mo") ? kids[i]->textContent().trimmed() : QString();
    if (t == QLatin1String("|") || t == QStringLiteral("\u2016") || t == QStringLiteral("\u2223")) {
      ++bars;
      middle = kids[i];
    }
  }
  // Bars inside bars pair up among themselves (|a|+|b| in one row): no fence can be told apart.
  if (bars > 0 && isBar(open)) return false;
  tex += QLatin1String("\\left");
  append(tex, open);
  for (size_t i = 1; i < end; ++i) {
    if (bars == 1 && kids[i] == middle) {
      const QString t = middle->textContent().trimmed();
      tex += QLatin1String("\\middle");
      tex += t == QStringLiteral("\u2016") ? QStringLiteral("\\|") : QStringLiteral("|");
    } else {
      texOf(*kids[i], tex);
    }
  }
  tex += QLatin1String("\\right");
  tex += close;
  return true;
}

// The script kinds ('^', '_') of the scripts a TeX text ends with, or "" when it ends in none.
QString trailingScripts(const QString& tex) {
  QString kinds;
  int end = int(tex.size());
  while (end > 0) {
    while (end > 0 && tex[end - 1] == u' ') --end;  // TeX skips spaces between scripts
    if (end == 0) break;
    int open = -1;
    if (tex[end - 1] == u'}') {
      int depth = 0;
      for (int i = end - 1; i >= 0; --i) {
        const bool escaped = i > 0 && tex[i - 1] == u'\\';
        if (escaped) continue;
        if (tex[i] == u'}') ++depth;
        else if (tex[i] == u'{' && --depth == 0) {
          open = i;
          break;
        }
      }
      if (open <= 0) break;
    } else {
      open = end - 1;  // an unbraced one-character script
      if (open <= 0) break;
    }
    const QChar mark = tex[open - 1];
    if (mark != u'^' && mark != u'_') break;
    if (open >= 2 && tex[open - 2] == u'\\') break;
    kinds += mark;
    end = open - 1;
  }
  return kinds;
}

// The base of a script, braced when its own scripts would clash with the new ones.
QString scriptBase(const QString& base, const QString& newKinds) {
  // Nothing to attach to (an invisible operator, say): an empty group, so the scripts cannot
  // land on whatever came before.
  if (base.trimmed().isEmpty()) return QStringLiteral("{}");
  if (endsWithSpace(base)) return u'{' + base + u'}';
  const QString existing = trailingScripts(base);
  for (QChar k : newKinds)
    if (existing.contains(k)) return u'{' + base + u'}';
  return base;
}

// A script or two on a base: `kinds` is "^", "_" or "_^", the order of the scripts after the base.
void appendScripted(const Node& node, QString& tex, const char* kinds) {
  const auto& kids = node.elementChildren();
  append(tex, scriptBase(convertAlone(*kids[0]), QLatin1String(kinds)));
  for (size_t i = 0; kinds[i]; ++i) {
    tex += QLatin1Char(kinds[i]);
    tex += u'{';
    texOf(*kids[i + 1], tex);
    tex += u'}';
  }
}

// An mover or munder whose script is an accent (or a brace): the accent's command around the
// base. False when the script is no accent or the element says it is not one.
bool appendAccent(const Node& node, QString& tex) {
  const bool under = node.isElement("munder");
  const QString flag = node.attribute(under ? QStringLiteral("accentunder") : QStringLiteral("accent"));
  if (flag == QLatin1String("false")) return false;
  const auto& kids = node.elementChildren();
  const QString command = accentCommand(*kids[1], !isSingleCharacter(*kids[0]), under);
  if (command.isEmpty()) return false;
  tex += command + u'{';
  texOf(*kids[0], tex);
  tex += u'}';
  return true;
}

void appendMultiscripts(const Node& node, QString& tex) {
  const auto& kids = node.elementChildren();
  if (kids.empty()) return;
  const QString base = convertAlone(*kids[0]);
  QString postSub, postSup, preSub, preSup;
  bool afterBase = true;
  bool subscriptNext = true;
  for (size_t i = 1; i < kids.size(); ++i) {
    const Node& c = *kids[i];
    if (c.isElement("mprescripts")) {
      afterBase = false;
      subscriptNext = true;
      continue;
    }
    QString& target = afterBase ? (subscriptNext ? postSub : postSup) : (subscriptNext ? preSub : preSup);
    texOf(c, target);
    subscriptNext = !subscriptNext;
  }
  auto script = [](const char* mark, const QString& s) {
    return s.isEmpty() ? QString() : QLatin1String(mark) + u'{' + s + u'}';
  };
  QString newKinds;
  if (!postSub.isEmpty()) newKinds += u'_';
  if (!postSup.isEmpty()) newKinds += u'^';
  tex += QLatin1String("{}") + script("_", preSub) + script("^", preSup) + u' ';
  tex += scriptBase(base, newKinds) + script("_", postSub) + script("^", postSup) + u' ';
}

// The TeX of an mfenced: its children between its fences, with its separators between them; a
// bare one has parentheses and commas. A fence that is no delimiter stays as a character.
void appendMfenced(const Node& node, QString& tex) {
  const auto attr = [&](const char* name, const char* bare) {
    const QString n = QString::fromLatin1(name);
    return node.hasAttribute(n) ? node.attribute(n).trimmed() : QString::fromLatin1(bare);
  };
  const QString open = attr("open", "("), close = attr("close", ")");
  QList<uint> separators = attr("separators", ",").toUcs4();
  separators.removeIf([](uint c) { return QChar::isSpace(c); });
  const auto& kids = node.elementChildren();
  if (open == QLatin1String("(") && close == QLatin1String(")") && kids.size() == 1 && hasNoBar(*kids[0])) {
    appendBinomial(*kids[0], tex);
    return;
  }
  const auto delimiter = [](const QString& fence) {
    if (fence.isEmpty()) return QStringLiteral(".");
    return fence.size() == 1 ? delimiterTex(fence[0]) : QString();
  };
  const QString left = delimiter(open), right = delimiter(close);
  const bool stretch = !left.isEmpty() && !right.isEmpty();
  if (stretch) tex += QLatin1String("\\left");
  append(tex, stretch ? left : escapeTex(open, Mode::Math));
  for (size_t i = 0; i < kids.size(); ++i) {
    if (i > 0 && !separators.isEmpty()) {
      // Past the last separator, the last one repeats.
      const char32_t c = separators[qsizetype(std::min<size_t>(i - 1, size_t(separators.size()) - 1))];
      append(tex, escapeTex(QString::fromUcs4(&c, 1), Mode::Math) + u' ');
    }
    append(tex, convertAlone(*kids[i]));
  }
  if (stretch) tex += QLatin1String("\\right");
  append(tex, stretch ? right : escapeTex(close, Mode::Math));
}

// The arrow command that stretches under and over text (\xrightarrow ...) for an arrow, or "".
QString stretchedArrow(char32_t c) {
  static const QHash<char32_t, QString> kArrows = {{0x2192, "\\xrightarrow"},
                                                   {0x27F6, "\\xrightarrow"},
                                                   {0x2190, "\\xleftarrow"},
                                                   {0x27F5, "\\xleftarrow"},
                                                   {0x2194, "\\xleftrightarrow"},
                                                   {0x27F7, "\\xleftrightarrow"},
                                                   {0x21D2, "\\xRightarrow"},
                                                   {0x27F9, "\\xRightarrow"},
                                                   {0x21D0, "\\xLeftarrow"},
                                                   {0x27F8, "\\xLeftarrow"},
                                                   {0x21D4, "\\xLeftrightarrow"},
                                                   {0x27FA, "\\xLeftrightarrow"},
                                                   {0x21CC, "\\xrightleftharpoons"},
                                                   {0x21CB, "\\xleftrightharpoons"},
                                                   {0x21A6, "\\xmapsto"},
                                                   {0x27FC, "\\xmapsto"},
                                                   {0x21AA, "\\xhookrightarrow"},
                                                   {0x21A9, "\\xhookleftarrow"},
                                                   {0x21C0, "\\xrightharpoonup"},
                                                   {0x21C1, "\\xrightharpoondown"},
                                                   {0x21BC, "\\xleftharpoonup"},
                                                   {0x21BD, "\\xleftharpoondown"}};
  return kArrows.value(c);
}

bool isIntegral(char32_t c) { return (c >= 0x222B && c <= 0x2233) || c == 0x2A0C; }

// An munder, mover or munderover on an operator of one character (an arrow, "=" ...): the
// scripts stand below and above it, an arrow stretching to their width; an integral takes them
// as limits. A sum and the like keep their scripts, which go above and below in display style.
// False when the base is no such operator.
bool appendStacked(const Node& node, QString& tex) {
  const auto& kids = node.elementChildren();
  const Node* op = kids[0];
  while (op->isElement("mrow") && op->elementChildren().size() == 1) op = op->elementChildren()[0];
  if (!op->isElement("mo")) return false;
  const QList<uint> chars = op->textContent().trimmed().toUcs4();
  if (chars.size() != 1 || QChar::isLetterOrNumber(chars[0])) return false;
  const char32_t c = chars[0];
  const Node* under = node.isElement("mover") ? nullptr : kids[1];
  const Node* over = node.isElement("munder") ? nullptr : kids[node.isElement("mover") ? 1 : 2];
  if (isLargeOperatorText(op->textContent().trimmed())) {
    if (!isIntegral(c)) return false;
    append(tex, convertAlone(*kids[0]));
    tex += QLatin1String("\\limits");
    if (under) {
      tex += QLatin1String("_{");
      texOf(*under, tex);
      tex += u'}';
    }
    if (over) {
      tex += QLatin1String("^{");
      texOf(*over, tex);
      tex += u'}';
    }
    return true;
  }
  const bool stretchy = op->attribute(QStringLiteral("stretchy")) != QLatin1String("false");
  if (const QString arrow = stretchy ? stretchedArrow(c) : QString(); !arrow.isEmpty()) {
    tex += arrow;
    if (under) {
      QString below = convertAlone(*under);
      if (below.contains(u']')) below = u'{' + below + u'}';  // a "]" would end it early
      tex += u'[' + below + u']';
    }
    tex += u'{' + (over ? convertAlone(*over) : QString()) + u'}';
    return true;
  }
  QString base = convertAlone(*kids[0]);
  if (under) base = QLatin1String("\\underset{") + convertAlone(*under) + QLatin1String("}{") + base + u'}';
  if (over) base = QLatin1String("\\overset{") + convertAlone(*over) + QLatin1String("}{") + base + u'}';
  tex += base;
  return true;
}

// A base that takes the scripts of an munder or mover beside it, as a subscript and a
// superscript, leaving the typesetter to put them above and below in display style: an
// operator, a function name that takes limits (lim, max), a brace.
bool takesScriptsAsLimits(const Node& base, const QString& baseTex) {
  const Node* n = &base;
  while (n->isElement("mrow") && n->elementChildren().size() == 1) n = n->elementChildren()[0];
  if (n->isElement("mo") || isLargeOperatorText(n->textContent().trimmed())) return true;
  static const QStringList kLimits = {"\\lim", "\\max", "\\min", "\\sup", "\\inf", "\\det", "\\Pr", "\\gcd"};
  if (kLimits.contains(baseTex.trimmed())) return true;
  return (n->isElement("munder") || n->isElement("mover")) &&
         (baseTex.startsWith(QLatin1String("\\underbrace")) || baseTex.startsWith(QLatin1String("\\overbrace")));
}

// An munder, mover or munderover on any other base (an identifier, a number, a row): the
// scripts stand under and over it, not beside it. False when the base takes them as limits.
bool appendOverUnder(const Node& node, QString& tex) {
  const auto& kids = node.elementChildren();
  QString base = convertAlone(*kids[0]);
  if (takesScriptsAsLimits(*kids[0], base)) return false;
  const Node* under = node.isElement("mover") ? nullptr : kids[1];
  const Node* over = node.isElement("munder") ? nullptr : kids[node.isElement("mover") ? 1 : 2];
  if (under) base = QLatin1String("\\underset{") + convertAlone(*under) + QLatin1String("}{") + base + u'}';
  if (over) base = QLatin1String("\\overset{") + convertAlone(*over) + QLatin1String("}{") + base + u'}';
  append(tex, base);
  return true;
}

// The command an menclose's notations map to: \boxed and the \cancel strokes where one says
// it all, else \enclose with the notations the typesetter draws; "" when it draws none of them.
QString encloseCommand(const Node& node) {
  static const QStringList kDrawn = {"box",
                                     "roundedbox",
                                     "circle",
                                     "updiagonalstrike",
                                     "downdiagonalstrike",
                                     "horizontalstrike",
                                     "verticalstrike",
                                     "top",
                                     "bottom",
                                     "left",
                                     "right",
                                     "longdiv",
                                     "radical",
                                     "actuarial",
                                     "madruwb",
                                     "updiagonalarrow",
                                     "northeastarrow"};
  static const QRegularExpression kSpaces(QStringLiteral("\\s+"));
  // Without a notation it is a long division, MathML's default.
  const QString given = node.hasAttribute(QStringLiteral("notation")) ? node.attribute(QStringLiteral("notation"))
                                                                      : QStringLiteral("longdiv");
  QStringList notations;
  for (const QString& n : given.split(kSpaces, Qt::SkipEmptyParts))
    if (kDrawn.contains(n) && !notations.contains(n)) notations << n;
  notations.sort();
  if (notations.isEmpty()) return {};
  const QString all = notations.join(u',');
  if (all == QLatin1String("box")) return QStringLiteral("\\boxed");
  if (all == QLatin1String("radical")) return QStringLiteral("\\sqrt");
  if (all == QLatin1String("updiagonalstrike")) return QStringLiteral("\\cancel");
  if (all == QLatin1String("downdiagonalstrike")) return QStringLiteral("\\bcancel");
  if (all == QLatin1String("downdiagonalstrike,updiagonalstrike")) return QStringLiteral("\\xcancel");
  return QStringLiteral("\\enclose{") + all + u'}';
}

// A row's children: fences around tall content grow with it, a barless fraction in parentheses
// is a binomial.
void appendRow(const Node& node, QString& tex) {
  if (!appendBinomialRow(node, tex) && !appendFencedRow(node, tex)) appendChildren(node, tex);
}

// A mathsize against the text's size: small, normal, big, a percentage or a length.
std::optional<double> sizeFactor(QString value) {
  value = value.trimmed();
  if (value.isEmpty()) return std::nullopt;
  if (value == QLatin1String("small")) return 0.85;
  if (value == QLatin1String("normal")) return 1;
  if (value == QLatin1String("big")) return 1.2;
  if (value.endsWith(u'%')) {
    bool ok = false;
    const double percent = value.chopped(1).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(percent / 100) : std::nullopt;
  }
  return lengthInEm(value);
}

// The script level and display style that content is set in, counted as MathML counts them
// from the formula's top (a display formula, at level 0).
struct MathStyle {
  int level = 0;
  bool display = true;
};

// What an mstyle sets for its content: a script level with a sign counts from the level it
// stands at.
MathStyle styleSetBy(const Node& mstyle, MathStyle now) {
  MathStyle set = now;
  const QString level = mstyle.attribute(QStringLiteral("scriptlevel")).trimmed();
  bool given = false;
  const int n = level.toInt(&given);
  if (given) set.level = level.startsWith(u'+') || level.startsWith(u'-') ? now.level + n : n;
  const QString display = mstyle.attribute(QStringLiteral("displaystyle")).trimmed();
  if (display == QLatin1String("true")) set.display = true;
  else if (display == QLatin1String("false")) set.display = false;
  return set;
}

// The style a child of `parent` is set in: scripts a level down, a fraction's parts in text
// style (and a level down from it), a root's index two levels down, table cells in text style.
MathStyle childStyle(const Node& parent, const Node& child, MathStyle s) {
  const QString& name = parent.tag();
  if (name == QLatin1String("mstyle")) return styleSetBy(parent, s);
  if (name == QLatin1String("mfrac")) return {s.display ? s.level : s.level + 1, false};
  if (name == QLatin1String("mtable")) return {s.level, false};
  const auto& kids = parent.elementChildren();
  if (kids.empty() || kids[0] == &child) return s;
  if (name == QLatin1String("msub") || name == QLatin1String("msup") || name == QLatin1String("msubsup") ||
      name == QLatin1String("mmultiscripts"))
    return {s.level + 1, false};
  if (name == QLatin1String("mroot")) return {s.level + 2, false};
  if (name == QLatin1String("munder") || name == QLatin1String("mover") || name == QLatin1String("munderover")) {
    const bool under = name == QLatin1String("munder") || (kids.size() > 1 && kids[1] == &child);
    const QString flag = parent.attribute(under ? QStringLiteral("accentunder") : QStringLiteral("accent"));
    const bool accent = flag == QLatin1String("true") ||
                        (flag != QLatin1String("false") && !accentCommand(child, false, under).isEmpty());
    return {accent ? s.level : s.level + 1, false};
  }
  return s;
}

// The style the node stands in, from the top of its formula down.
MathStyle styleAt(const Node& node) {
  std::vector<const Node*> path;
  for (const Node* n = &node; n && n->isElement(); n = n->parent()) {
    path.push_back(n);
    if (n->isElement("math")) break;
  }
  MathStyle s;
  for (size_t i = path.size() - 1; i > 0; --i) s = childStyle(*path[i], *path[i - 1], s);
  return s;
}

// What the clean-up leaves of an mstyle: its content as a row, in the alphabet, the script
// level and the display style it sets. TeX has three sizes of style; a level above the
// formula's own (a negative one) is a larger size.
void appendMstyle(const Node& node, QString& tex) {
  QString body;
  appendRow(node, body);
  const QString wrap = alphabetCommand(node.attribute(QStringLiteral("mathvariant")).trimmed(), true);
  if (!wrap.isEmpty()) body = wrap + body + u'}';
  const QString display = node.attribute(QStringLiteral("displaystyle")).trimmed();
  if (node.hasAttribute(QStringLiteral("scriptlevel"))) {
    const MathStyle now = styleAt(node);
    const MathStyle set = styleSetBy(node, now);
    static const char* const kStyles[] = {"{\\textstyle ", "{\\scriptstyle ", "{\\scriptscriptstyle "};
    const int from = std::clamp(now.level, 0, 2), to = std::clamp(set.level, 0, 2);
    // Back at the formula's level, a display style given says which style that is.
    if (to != from && !(to == 0 && !display.isEmpty())) body = QLatin1String(kStyles[to]) + body + u'}';
    const double factor = std::pow(0.71, std::min(set.level, 0) - std::min(now.level, 0));
    if (const QString size = texmath::sizeCommand(factor); !size.isEmpty()) body = u'{' + size + u' ' + body + u'}';
  }
  if (display == QLatin1String("true")) body = QLatin1String("{\\displaystyle ") + body + u'}';
  else if (display == QLatin1String("false")) body = QLatin1String("{\\textstyle ") + body + u'}';
  if (const auto factor = sizeFactor(node.attribute(QStringLiteral("mathsize"))))
    if (const QString size = texmath::sizeCommand(*factor); !size.isEmpty()) body = u'{' + size + u' ' + body + u'}';
  append(tex, body);
}

// The TeX column letters of an mtable's columnalign, one for each of `columns`; the last
// given goes on for the rest.
QString columnLetters(const Node& table, size_t columns) {
  static const QRegularExpression kSpaces(QStringLiteral("\\s+"));
  const QStringList given = table.attribute(QStringLiteral("columnalign")).split(kSpaces, Qt::SkipEmptyParts);
  QString letters;
  for (size_t c = 0; c < columns; ++c) {
    const QString a = given.isEmpty() ? QString() : given[qsizetype(std::min<size_t>(c, size_t(given.size()) - 1))];
    letters += a == QLatin1String("left") ? u'l' : a == QLatin1String("right") ? u'r' : u'c';
  }
  return letters;
}

// An mtable: a matrix, or an array where its columns align otherwise than centred or a row
// carries a label. A label stands in a column of its own, on the side the table names (the
// right unless "left"), well apart from the cells.
void appendTable(const Node& node, QString& tex) {
  const auto rows = node.elementChildren();
  size_t columns = 0;
  bool labels = false;
  for (const Node* r : rows) {
    const size_t cells = r->elementChildren().size();
    const bool labelled = r->isElement("mlabeledtr") && cells > 0;
    labels = labels || labelled;
    columns = std::max(columns, labelled ? cells - 1 : cells);
  }
  const bool labelLeft = node.attribute(QStringLiteral("side")).trimmed().startsWith(QLatin1String("left"));
  QStringList lines;
  for (const Node* r : rows) {
    QString line;
    QString label;
    const auto cells = r->elementChildren();
    if (r->isElement("mlabeledtr") && !cells.empty()) {
      for (size_t i = 1; i < cells.size(); ++i) texOf(*cells[i], line);
      appendChildren(*cells[0], label);
      for (size_t i = cells.size() - 1; i < columns; ++i) line += QLatin1String(" & ");
    } else {
      line = convertAlone(*r);
      if (labels && !labelLeft)
        for (size_t i = cells.size(); i < columns; ++i) line += QLatin1String(" & ");
    }
    if (labels && labelLeft)
      line.prepend(label.isEmpty() ? QStringLiteral(" & ") : label + QLatin1String("\\qquad & "));
    else if (labels) line += (label.isEmpty() ? QString() : QLatin1String("\\qquad ") + label) + QLatin1String(" & ");
    // After a row break a "[" would be read as the break's spacing.
    if (!lines.isEmpty() && line.startsWith(u'[')) line.prepend(QLatin1String("{}"));
    lines << line;
  }
  QString letters = columnLetters(node, columns);
  if (!labels && !letters.contains(u'l') && !letters.contains(u'r')) {
    tex += QLatin1String("\\begin{matrix}") + lines.join(QStringLiteral(" \\\\")) + QLatin1String("\\end{matrix}");
    return;
  }
  if (labels) {
    if (labelLeft) letters.prepend(u'l');
    else letters += u'r';
  }
  tex += QLatin1String("\\begin{array}{@{}") + letters + QLatin1String("@{}}") + lines.join(QStringLiteral(" \\\\")) +
         QLatin1String("\\end{array}");
}

void texOf(const Node& node, QString& out) {
  if (!node.isElement()) return;
  const QString& name = node.tag();
  const auto& kids = node.elementChildren();
  const size_t count = kids.size();
  // The children's TeX between the texts before, between and after them.
  const auto around = [&](const char* before, const Node& a, const char* between, const Node& b, const char* after) {
    out += QLatin1String(before);
    texOf(a, out);
    out += QLatin1String(between);
    texOf(b, out);
    out += QLatin1String(after);
  };

  if (name == QLatin1String("mpadded")) {
    appendChildren(node, out);
    // A width that adds to the content's ("+0.2em"), or one given to empty content, is a space.
    const QString width = node.attribute(QStringLiteral("width")).trimmed();
    if (width.startsWith(u'+') || (count == 0 && !width.isEmpty()))
      if (const auto em = lengthInEm(width.startsWith(u'+') ? width.mid(1) : width)) append(out, spaceTex(*em));
  } else if (name == QLatin1String("math") || name == QLatin1String("mrow")) {
    appendRow(node, out);
  } else if (name == QLatin1String("mstyle")) {
    appendMstyle(node, out);
  } else if (name == QLatin1String("menclose")) {
    const QString command = encloseCommand(node);
    if (!command.isEmpty()) out += command + u'{';
    appendRow(node, out);
    if (!command.isEmpty()) out += u'}';
  } else if (name == QLatin1String("mtr") || name == QLatin1String("merror")) {
    appendChildren(node, out);
  } else if ((name == QLatin1String("mover") || name == QLatin1String("munder")) && count == 2 &&
             (appendAccent(node, out) || appendStacked(node, out) || appendOverUnder(node, out))) {
    // done
  } else if (name == QLatin1String("munderover") && count == 3 &&
             (appendStacked(node, out) || appendOverUnder(node, out))) {
    // done
  } else if (name == QLatin1String("msup") || name == QLatin1String("mover")) {
    if (count == 2) appendScripted(node, out, "^");
  } else if (name == QLatin1String("msub") || name == QLatin1String("munder")) {
    if (count == 2) appendScripted(node, out, "_");
  } else if (name == QLatin1String("msubsup") || name == QLatin1String("munderover")) {
    if (count == 3) appendScripted(node, out, "_^");
  } else if (name == QLatin1String("mfrac")) {
    if (count == 2) around(hasNoBar(node) ? "\\genfrac{}{}{0pt}{}{" : "\\frac{", *kids[0], "}{", *kids[1], "}");
  } else if (name == QLatin1String("mlongdiv")) {
    if (count == 4) around("", *kids[0], "\\overline{)", *kids[2], "}");
  } else if (name == QLatin1String("msqrt")) {
    out += QLatin1String("\\sqrt{");
    appendChildren(node, out);
    out += u'}';
  } else if (name == QLatin1String("mroot")) {
    if (count == 2) {
      // A "]" in the index would end it early: the index is braced then.
      QString index = convertAlone(*kids[1]);
      if (index.contains(u']')) index = u'{' + index + u'}';
      out += QLatin1String("\\sqrt[") + index + QLatin1String("]{");
      texOf(*kids[0], out);
      out += u'}';
    }
  } else if (name == QLatin1String("mfenced")) {
    appendMfenced(node, out);
  } else if (name == QLatin1String("mo")) {
    append(out, operatorTex(node));
  } else if (name == QLatin1String("mi") || name == QLatin1String("mn")) {
    append(out, tokenTex(node, node.textContent()));
  } else if (name == QLatin1String("mtext") || name == QLatin1String("ms")) {
    append(out, textTex(node));
  } else if (name == QLatin1String("mspace")) {
    if (!node.hasAttribute(QStringLiteral("width"))) out += QLatin1String("\\ ");
    else if (const auto em = lengthInEm(node.attribute(QStringLiteral("width")))) append(out, spaceTex(*em));
  } else if (name == QLatin1String("mphantom")) {
    out += QLatin1String("\\phantom{");
    appendChildren(node, out);
    out += u'}';
  } else if (name == QLatin1String("semantics")) {
    if (count >= 1) texOf(*kids[0], out);
  } else if (name == QLatin1String("mtable")) {
    appendTable(node, out);
  } else if (name == QLatin1String("mlabeledtr")) {
    // A numbered row: its cells after the label; the number itself is not shown.
    for (size_t i = 1; i < count; ++i) texOf(*kids[i], out);
  } else if (name == QLatin1String("mtd")) {
    appendChildren(node, out);
    out += QLatin1String(" & ");
  } else if (name == QLatin1String("mmultiscripts")) {
    appendMultiscripts(node, out);
  }
}

// Whether elements lie more than `levels` deep below the node (the node itself at level 1),
// found without recursion.
bool nestsDeeperThan(const Node& node, int levels) {
  if (!node.isElement()) return false;
  struct Level {
    const Node* node;
    size_t next;
  };
  std::vector<Level> path{{&node, 0}};
  while (!path.empty()) {
    Level& at = path.back();
    const auto& kids = at.node->elementChildren();
    if (at.next >= kids.size()) {
      path.pop_back();
      continue;
    }
    const Node* child = kids[at.next++];
    if (int(path.size()) >= levels) return true;
    path.push_back({child, 0});
  }
  return false;
}

}  // namespace

QString MathmlToTex::convert(const Node& node, QString* refusal) {
  if (nestsDeeperThan(node, texmath::kMaxNesting)) {
    if (refusal) *refusal = texmath::nestedTooDeeply();
    return {};
  }
  QString tex;
  texOf(node, tex);
  return tex;
}

QString MathmlToTex::parseMathRecursive(const Node& node, const QString& tex) {
  QString out = tex;
  if (!nestsDeeperThan(node, texmath::kMaxNesting)) texOf(node, out);
  return out;
}

}  // namespace wf::html
