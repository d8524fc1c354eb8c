// Generated MathML trees of every element the converter knows: the TeX it gives always
// typesets, and no visible character of the tokens and texts is lost on the way.
#include "html_test_support.h"
#include "support/html/rules/html_cleaner.h"
#include "support/html/rules/mathml_to_tex.h"
#include "test_registry.h"
#include "texmath/math_font.h"
#include "texmath/texmath.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace wf::html;

namespace {

// Builds random MathML trees from a seed and, as each piece is emitted, appends the characters a
// reader must still see to a string beside the markup. The `seen` flag goes down the recursion
// with that string, so parts that are not drawn are generated but add nothing to it. The test
// turns each tree into TeX, typesets it and takes the expected characters one by one out of what
// was drawn. Order plays no part and extra drawn characters pass; a character left over, a
// typesetting error or a false report of a missing glyph fails the test.
struct Generated {
  QString mathml;
  QString visible;  // characters that must be seen, in any order
};

// Grows a tree by recursive random choices. A new element kind needs its markup and its additions
// to `visible` in the same branch: an addition left out weakens the check, and one too many fails
// the test on correct output.
class TreeGenerator {
 public:
  explicit TreeGenerator(quint32 seed) : rng_(seed) {}

  Generated formula() {
    Generated g;
    g.mathml = QStringLiteral("<math>") + node(0, g.visible, true) + QStringLiteral("</math>");
    return g;
  }

 private:
  // Gives 0 to n - 1, so n must be above zero. A test such as `pick(3) == 0` holds one time in
  // three.
  int pick(int n) { return int(rng_.bounded(n)); }

  // The list must hold at least one entry, since an index is taken from it unchecked. Listing an
  // entry twice would double its chance.
  QString any(const QStringList& from) { return from[pick(int(from.size()))]; }

  // Text as HTML source, with the characters HTML needs escaped.
  static QString html(const QString& s) { return s.toHtmlEscaped(); }

  // What the typeset result shows for a character of a token.
  static QString shown(QChar c) {
    // Applies to tokens only. Texts and accent marks state their own expected characters: a tilde
    // is U+223C as an operator, a plain tilde in a text and U+02DC as an accent.
    if (c == u'~') return QStringLiteral("\u223C");
    if (c == u'^') return QStringLiteral("\u02C6");
    return QString(c);
  }

  // With `only` set to "mi" the result is a one-letter identifier, as an accent's narrow base
  // needs. Other values of `only` have no effect.
  QString token(QString& visible, bool seen, const QString& only = {}) {
    static const QStringList kIdentifiers = {"x",   "y",   "ab",   "\u03B1",  "\u03C0", "sin", "cos",
                                             "log", "ln",  "tanh", "sech",    "csch",   "f",   "Sin",
                                             "A",   "exp", "lim",  "arcsinh", "det",    "Pr",  "\u03B1\u03B2"};
    // The comma of "1,000" is expected in the result like a digit, so this entry adds five
    // characters to `visible`.
    static const QStringList kNumbers = {"0", "2", "12", "3.5", "238", "1,000"};
    static const QStringList kOperators = {"+", "-",      "=",      "(",      ")", "{",      "}",  "%",
                                           "&", "#",      "$",      "_",      "~", "^",      "\\", "<",
                                           ">", "\u00D7", "\u2212", "\u2264", ",", "\u2211", "|",  "!"};
    // These operators carry meaning but have no shape of their own, so the loop that fills
    // `visible` below leaves out the range U+2061 to U+2064.
    static const QStringList kInvisible = {"\u2061", "\u2062", "\u2063", "\u2064"};
    QString tag, text;
    // Two of the four outcomes are operators, and a third of the last one is invisible, which
    // makes one token in twelve an invisible operator when `only` is not given.
    switch (only == "mi" ? 0 : pick(4)) {
      case 0:
        tag = "mi";
        text = only == "mi" ? any({"x", "a", "\u03B1", "A"}) : any(kIdentifiers);
        break;
      case 1:
        tag = "mn";
        text = any(kNumbers);
        break;
      case 2:
        tag = "mo";
        text = any(kOperators);
        break;
      default:
        tag = "mo";
        text = pick(3) == 0 ? any(kInvisible) : any(kOperators);
        break;
    }
    // Walks UTF-16 units, which is one per character here because the lists hold nothing beyond
    // U+FFFF. A character added from a higher plane would be recorded as two halves.
    if (seen)
      for (QChar c : text)
        if (c.unicode() < 0x2061 || c.unicode() > 0x2064) visible += shown(c);
    static const QStringList kVariants = {"normal", "bold",    "italic",     "bold-italic", "double-struck",
                                          "script", "fraktur", "sans-serif", "monospace"};
    // The letters were recorded before this point without their style, so a bold x is expected as
    // a plain x. Operators get no variant.
    const QString variant = tag != "mo" && pick(3) == 0 ? " mathvariant=\"" + any(kVariants) + "\"" : QString();
    return "<" + tag + variant + ">" + html(text) + "</" + tag + ">";
  }

  // Unlike `token`, records characters as they are written, without the replacements of `shown`.
  QString text(QString& visible, bool seen) {
    static const QStringList kTexts = {"if",          "for all ",      " and ",          "50% & more",
                                       "cost in $",   "a_b {c} #1",    "x ~ y",          "2^3",
                                       "back\\slash", "\u00E9t\u00E9", "\u00A0if\u00A0", "1\u00A0\u00A0or\tmore\n"};
    const QString tag = pick(4) == 0 ? "ms" : "mtext";
    const QString t = any(kTexts);
    // Ordinary white space may collapse, so it is not expected back. The last entry of the list
    // gives nine characters: the 1, two no-break spaces, and the letters of "or" and "more".
    if (seen)
      for (QChar c : t)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') visible += c;  // a no-break space is seen
    return "<" + tag + ">" + html(t) + "</" + tag + ">";
  }

  // Each child is one level deeper than the caller's `depth`. With n at 0 the result is empty,
  // which gives elements without children.
  QString children(int n, int depth, QString& visible, bool seen) {
    QString out;
    for (int i = 0; i < n; ++i) out += node(depth + 1, visible, seen);
    return out;
  }

  // Takes `inner` as finished markup and does not escape it, so plain text must go through `html`
  // first.
  QString wrap(const QString& tag, const QString& inner) { return "<" + tag + ">" + inner + "</" + tag + ">"; }

  // A script that is never a lone accent character, which would make it an accent.
  QString script(int depth, QString& visible, bool seen) { return wrap("mrow", node(depth + 1, visible, seen)); }

  // A base under or over an accent or a brace, with what is drawn of the mark: a narrow accent
  // shows its spacing form, a bar over or under more than one letter is a rule.
  QString accented(int depth, QString& visible, bool seen) {
    // `narrow` is what is expected over a single letter, `wide` over a row of two children. An
    // empty string means that the mark is drawn as a rule and leaves no character to look for.
    struct Mark {
      const char* text;
      bool under;
      const char* narrow;
      const char* wide;
    };
    static const Mark kMarks[] = {{"^", false, "\u02C6", "\u02C6"},
                                  {"\u02DC", false, "\u02DC", "\u02DC"},
                                  {"~", false, "\u02DC", "\u02DC"},
                                  {"\u00AF", false, "\u00AF", ""},
                                  {"\u2192", false, "\u2192", "\u2192"},
                                  {"\u02D9", false, "\u02D9", "\u02D9"},
                                  {"\u00A8", false, "\u00A8", "\u00A8"},
                                  {"\u02C7", false, "\u02C7", "\u02C7"},
                                  {"\u02D8", false, "\u02D8", "\u02D8"},
                                  {"\u00B4", false, "\u00B4", "\u00B4"},
                                  {"`", false, "`", "`"},
                                  {"\u23DE", false, "\u23DE", "\u23DE"},
                                  {"_", true, "", ""},
                                  {"\u23DF", true, "\u23DF", "\u23DF"}};
    const Mark& m = kMarks[pick(int(std::size(kMarks)))];
    const bool wide = pick(2) == 0;
    // The base decides which column of the table holds: a row of two subtrees is wide, a single
    // one-letter identifier is narrow. A longer identifier in the narrow case would no longer
    // match its column.
    const QString base = wide ? wrap("mrow", children(2, depth, visible, seen)) : token(visible, seen, "mi");
    if (seen) visible += QString::fromUtf8(wide ? m.wide : m.narrow);
    const QString tag = m.under ? "munder" : "mover";
    return wrap(tag, base + "<mo>" + html(QString::fromUtf8(m.text)) + "</mo>");
  }

  // Fence operators around a row that may hold tall content and bars.
  QString fencedRow(int depth, QString& visible, bool seen) {
    static const QStringList kOpen = {"(", "[", "{", "|", "\u2016", "\u27E8", "\u230A", "\u2308"};
    static const QStringList kClose = {")", "]", "}", "|", "\u2016", "\u27E9", "\u230B", "\u2309"};
    // The two sides are drawn independently, so a row may open with a parenthesis and close with a
    // brace, and the typeset result must show both as they are.
    const QString open = any(kOpen), close = any(kClose);
    QString inner;
    const int n = 1 + pick(3);
    for (int i = 0; i < n; ++i) {
      // A bar between the fences can be mistaken for a fence itself, so it is recorded separately.
      // A row fenced by bars with one bar inside expects three of them.
      if (pick(4) == 0) {
        const QString bar = pick(2) == 0 ? "|" : "\u2016";
        if (seen) visible += bar;
        inner += "<mo>" + bar + "</mo>";
      }
      inner += pick(2) == 0 ? wrap("mfrac", children(2, depth, visible, seen)) : node(depth + 1, visible, seen);
    }
    if (seen) visible += open + close;
    return "<mrow><mo>" + html(open) + "</mo>" + inner + "<mo>" + html(close) + "</mo></mrow>";
  }

  // From depth 4 on only leaves are returned, which ends the recursion. The test is `>=` because
  // table cells go down two levels at once and can step from 3 to 5.
  QString node(int depth, QString& visible, bool seen) {
    if (depth >= 4) return pick(5) == 0 ? text(visible, seen) : token(visible, seen);
    // Stands in for `visible` where content is not shown. It stays empty, since every addition is
    // guarded by `seen`, which is false on those calls.
    QString ignored;
    // Cases 0 to 25 are written out; 26 and 27 fall to the default and give a plain token.
    switch (pick(28)) {
      case 0: return wrap("mrow", children(1 + pick(3), depth, visible, seen));
      case 1: return wrap("msup", children(2, depth, visible, seen));
      case 2: return wrap("msub", children(2, depth, visible, seen));
      case 3: return wrap("msubsup", children(3, depth, visible, seen));
      case 4: return wrap("mover", node(depth + 1, visible, seen) + script(depth, visible, seen));
      case 5: return wrap("munder", node(depth + 1, visible, seen) + script(depth, visible, seen));
      case 6: return wrap("munderover", children(3, depth, visible, seen));
      case 7: {
        static const QStringList kThickness = {"", " linethickness=\"0\"", " linethickness=\"0pt\"",
                                               " linethickness=\"2px\""};
        const QString frac = "<mfrac" + any(kThickness) + ">" + children(2, depth, visible, seen) + "</mfrac>";
        // One fraction in three gets parentheses, either as operators or from `mfenced`, whose
        // default fences are parentheses. Both forms therefore expect the same two characters.
        if (pick(3) > 0) return frac;
        if (seen) visible += "()";
        return pick(2) == 0 ? "<mrow><mo>(</mo>" + frac + "<mo>)</mo></mrow>" : "<mfenced>" + frac + "</mfenced>";
      }
      case 8: return wrap("msqrt", children(1 + pick(2), depth, visible, seen));
      case 9: {
        const QString base = node(depth + 1, visible, seen);
        // TeX puts the index of a root in square brackets, so an index with brackets of its own is
        // a case where it could end too early and lose characters.
        if (pick(3) > 0) return wrap("mroot", base + node(depth + 1, visible, seen));
        if (seen) visible += "[]";
        return wrap("mroot", base + "<mrow><mo>[</mo>" + node(depth + 1, visible, seen) + "<mo>]</mo></mrow>");
      }
      case 10: {
        // The default fences and commas are not recorded here. That does no harm, as characters
        // drawn beyond the expected ones pass.
        if (pick(2) == 0) return wrap("mfenced", children(pick(3), depth, visible, seen));
        // Fences and separators of its own: each is seen, the last separator repeating.
        static const QStringList kOpen = {"(", "[", "{", "", "\u27E8", "|", "]", "(("};
        static const QStringList kClose = {")", "]", "}", "", "\u27E9", "|", "[", "))"};
        static const QStringList kSeparators = {",", ";", "", ";,", " | ", "&"};
        const QString open = any(kOpen), close = any(kClose), separators = any(kSeparators);
        const int n = pick(4);
        const QString kids = children(n, depth, visible, seen);
        // White space in the attribute is not a separator, so " | " counts as a single bar. The
        // markup below still gets the string with its spaces.
        QString seps = separators;
        seps.remove(u' ');
        if (seen) {
          visible += open + close;
          // There is one separator fewer than children, and the index stops at the last one. With
          // ";," three children expect a semicolon, then a comma; with "&" they expect two
          // ampersands. No child or one child expects none.
          for (int i = 1; i < n && !seps.isEmpty(); ++i) visible += seps[std::min<qsizetype>(i - 1, seps.size() - 1)];
        }
        return "<mfenced open=\"" + html(open) + "\" close=\"" + html(close) + "\" separators=\"" + html(separators) +
               "\">" + kids + "</mfenced>";
      }
      case 11: {
        QString rows;
        const int r = 1 + pick(2), c = 1 + pick(2);
        for (int i = 0; i < r; ++i) {
          QString cells;
          for (int j = 0; j < c; ++j) cells += wrap("mtd", node(depth + 2, visible, seen));
          // A labelled row's label is not shown.
          if (pick(4) == 0) rows += wrap("mlabeledtr", wrap("mtd", node(depth + 2, ignored, false)) + cells);
          else rows += wrap("mtr", cells);
        }
        return wrap("mtable", rows);
      }
      case 12: {
        QString kids = node(depth + 1, visible, seen);
        const int post = pick(3);
        for (int i = 0; i < post * 2; ++i) kids += pick(4) == 0 ? "<none/>" : node(depth + 1, visible, seen);
        if (pick(2) == 0) {
          kids += "<mprescripts/>";
          for (int i = 0; i < 2; ++i) kids += pick(4) == 0 ? "<none/>" : node(depth + 1, visible, seen);
        }
        return wrap("mmultiscripts", kids);
      }
      case 13: {
        // Only the divisor and the dividend are shown.
        const QString divisor = node(depth + 1, visible, seen);
        const QString result = node(depth + 1, ignored, false);
        const QString dividend = node(depth + 1, visible, seen);
        return wrap("mlongdiv", divisor + result + dividend + node(depth + 1, ignored, false));
      }
      case 14:
        // The annotation's TeX is unrelated to the first child and is not recorded, so a converter
        // that took it in place of the child would lose the child's characters.
        return wrap("semantics", node(depth + 1, visible, seen) +
                                     "<annotation encoding=\"application/x-tex\">x^2 \\alpha</annotation>");
      case 15: {
        static const QStringList kWidths = {"", " width=\"+0.1667em\"", " width=\"0.2em\"",
                                            " width=\"+mediummathspace\"", " width=\"-1em\""};
        return "<mpadded" + any(kWidths) + ">" + children(pick(3), depth, visible, seen) + "</mpadded>";
      }
      case 16: {
        static const QStringList kNotations = {"",
                                               "box",
                                               "updiagonalstrike",
                                               "circle downdiagonalstrike",
                                               "longdiv",
                                               "roundedbox",
                                               "horizontalstrike verticalstrike",
                                               "top bottom left right",
                                               "actuarial",
                                               "updiagonalstrike downdiagonalstrike"};
        const QString notation = any(kNotations);
        // An empty entry leaves the attribute out altogether instead of writing it empty. The
        // strokes are not recorded, only the content they surround.
        return (notation.isEmpty() ? QString("<menclose>") : "<menclose notation=\"" + notation + "\">") +
               children(1 + pick(2), depth, visible, seen) + "</menclose>";
      }
      case 17: return wrap("merror", children(1, depth, visible, seen));
      // Hidden content adds nothing to `visible`, yet it still goes through the converter and must
      // typeset.
      case 18: return wrap("mphantom", children(1 + pick(2), depth, ignored, false));
      case 19: return text(visible, seen);
      case 20: {
        // The list includes "wide", which is no length, a zero without a unit and a negative
        // width. Each must still give TeX that typesets.
        static const QStringList kWidths = {"1em",  "0.1667em", "thinmathspace", "0.3em", "2px", "-0.5em",
                                            "wide", "0",        "1.5ex"};
        return pick(5) == 0 ? "<mspace/>" : "<mspace width=\"" + any(kWidths) + "\"/>";
      }
      case 21: {
        // Unwrapped by the cleaner unless it sets an alphabet or the display style.
        static const QStringList kStyles = {"",
                                            " mathcolor=\"red\"",
                                            " mathvariant=\"bold\"",
                                            " displaystyle=\"true\"",
                                            " displaystyle=\"false\" mathvariant=\"double-struck\"",
                                            " mathvariant=\"normal\""};
        const QString style = any(kStyles);
        // An unwrapped style leaves its children to its parent, so it gets exactly one. With two,
        // an `mfrac` around it would end up with three children. The attribute names are matched
        // by part, as in "mathvariant" and "displaystyle".
        const bool kept = style.contains("variant") || style.contains("display");
        return "<mstyle" + style + ">" + children(kept ? 1 + pick(2) : 1, depth, visible, seen) + "</mstyle>";
      }
      case 22: return fencedRow(depth, visible, seen);
      case 23: return accented(depth, visible, seen);
      case 24: {
        // Entity-like text: a name the typesetter knows is its symbol, any other stays as written.
        static const std::pair<const char*, const char*> kNames[] = {
            {"&alpha;", "\u03B1"}, {"&foo;", "&foo;"}, {"&hat;", "&hat;"},  {"&frac12;", "12"},
            {"&rarr;", "\u2192"},  {"&;", "&;"},       {"&sqrt;", "&sqrt;"}};
        // These two names hide the methods `text` and `shown` within this case.
        const auto& [text, shown] = kNames[pick(int(std::size(kNames)))];
        if (seen) visible += QString::fromUtf8(shown);
        const QString tag = any({"mi", "mo", "mn"});
        // Escaping turns "&alpha;" into "&amp;alpha;", so the HTML parser hands on the literal
        // name and not the letter it stands for.
        return "<" + tag + ">" + html(QString::fromUtf8(text)) + "</" + tag + ">";
      }
      case 25: {
        // Scripts on an operator: an arrow drawn stretched (a long one as the arrow it stretches),
        // an integral with limits, a sum as before.
        static const std::pair<const char*, const char*> kBases[] = {
            {"\u2192", "\u2192"}, {"=", "="},           {"\u21CC", "\u21CC"}, {"\u222B", "\u222B"},
            {"\u2261", "\u2261"}, {"\u27F6", "\u2192"}, {"\u2211", "\u2211"}, {"+", "+"}};
        const auto& [base, stretched] = kBases[pick(int(std::size(kBases)))];
        const bool fixed = pick(4) == 0;
        // With `stretchy="false"` the operator is expected as written. Otherwise U+27F6 is
        // expected as U+2192, while the other bases are the same in both columns.
        if (seen) visible += QString::fromUtf8(fixed ? base : stretched);
        const QString mo = (fixed ? "<mo stretchy=\"false\">" : "<mo>") + html(QString::fromUtf8(base)) + "</mo>";
        const QString op = pick(3) == 0 ? wrap("mrow", mo) : mo;
        switch (pick(3)) {
          case 0: return wrap("mover", op + script(depth, visible, seen));
          case 1: return wrap("munder", op + script(depth, visible, seen));
          default: return wrap("munderover", op + script(depth, visible, seen) + script(depth, visible, seen));
        }
      }
      default: return token(visible, seen);
    }
  }

  // Advances with every choice, so a formula depends on all those before it. To reach a failing
  // one again, run from the first with the same seed; a changed choice or list size alters what
  // follows.
  QRandomGenerator rng_;
};

// The characters of `wanted` missing from `shown`, counting repeats.
QString missing(const QString& wanted, QString shown) {
  QString lost;
  for (QChar c : wanted) {
    const qsizetype at = shown.indexOf(c);
    // Takes out one occurrence for each match, which makes repeats count: "xx" wanted against
    // "x+y" uses up the x once and returns the second as lost.
    if (at < 0) lost += c;
    else shown.remove(at, 1);
  }
  return lost;
}

}  // namespace

class MathmlPropertyTests : public QObject {
  Q_OBJECT

 private slots:
  // Typesetting needs the font. When this check fails, Qt Test runs none of the test functions, so
  // the formulas do not each report the same cause.
  void initTestCase() { QVERIFY(wf::html::test::loadMathFont()); }

  void generatedTreesTypesetWithEverySymbol() {
    // The fixed seed makes a failure repeatable from one run to the next.
    TreeGenerator gen(20261215);
    for (int i = 0; i < 1500; ++i) {
      const Generated g = gen.formula();
      const QString tex = test::texOfFirstMath(g.mathml);
      const texmath::Formula f = texmath::Formula::typeset(tex, 19, true);
      // The strings go into one `arg` call, which fills the places in a single pass. A percent
      // sign with a digit inside the formula is then not taken for a place.
      if (!f.ok()) QFAIL(qPrintable(QString("%1\nTeX: %2\nerror: %3").arg(g.mathml, tex, f.error())));
      // A character no font has is drawn as a stand-in and reported: it is not lost, and the
      // fonts must really lack it (a styled letter stands for its plain one).
      const QString reported = f.missingCharacters();
      // Goes by whole code points, since styled mathematical letters lie beyond U+FFFF and would
      // otherwise be looked up as surrogate halves.
      for (const char32_t c : reported.toUcs4()) {
        quint32 glyph = 0;
        texmath::GlyphMetrics metrics;
        const auto* font = texmath::MathFont::instance();
        // Glyph 0 means that the font lacks the character. The report is false if either the math
        // font or a fallback font can draw it.
        if (font->glyphFor(c) != 0 || font->fallbackGlyph(c, &glyph, &metrics))
          QFAIL(qPrintable(
              QString("%1\nTeX: %2\nreported missing but drawable: U+%3").arg(g.mathml, tex).arg(uint(c), 0, 16)));
      }
      // Compatibility normalization turns a reported styled letter into its plain one, U+1D400
      // into A for example, which is the form `visible` holds.
      const QString shown = f.visibleText() + reported.normalized(QString::NormalizationForm_KC);
      const QString lost = missing(g.visible, shown);
      if (!lost.isEmpty())
        QFAIL(qPrintable(QString("%1\nTeX: %2\nshown: %3\nlost: %4").arg(g.mathml, tex, shown, lost)));
    }
  }
};

WF_REGISTER_TEST(MathmlPropertyTests)
#include "mathml_property_tests.moc"
