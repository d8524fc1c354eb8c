/*
 * Feeds small MathML fragments through the HTML cleaner and the MathML converter and compares the
 * TeX that comes back, character for character, with an expected string. The bulk is a table of
 * rows read by one test, which also typesets the expected TeX, so a row has to be both the right
 * text and something the typesetter accepts. Separate tests cover very deep nesting, the glyphs
 * drawn for long identifiers, appending to text already given, and an element that leaves no
 * trace. They share the math font, which has to be loaded before the first formula is laid out.
 */
#include "html_test_support.h"
#include "test_registry.h"
#include "texmath/layout.h"
#include "texmath/math_font.h"
#include "texmath/parser.h"
#include "texmath/symbols.h"
#include "texmath/tex_syntax.h"

#include <QtTest>

using namespace wf::html;

namespace {

// The second argument is a marker that no row expects. Several rows expect an empty string, so a
// plain empty fallback could not be told from a formula that rightly converts to nothing.
QString texOf(const QString& html) { return test::texOfFirstMath(html, QStringLiteral("<no math>")); }

}  // namespace

// Qt Test runs the private slots as tests and calls a slot named with the suffix _data first, to
// fill the table for the test of the same name. The two names therefore have to change together.
class MathmlToTexTests : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before the other slots, and a failure here stops the tests from running.
  // Layout reads glyphs from the font, so without it the typesetting checks further down would
  // have nothing to work with.
  void initTestCase() { QVERIFY(test::loadMathFont()); }

  // Rows leave out the surrounding math element, because convert() adds it. Backslashes are
  // doubled for C++, so four of them in a literal are the two that end a TeX row. Spaces in the
  // expected text count too, including trailing ones.
  void convert_data() {
    // Names and types here have to match the QFETCH calls in convert(), and the order has to match
    // the order of the values streamed into a row: MathML first, TeX second.
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("tex");

    // Layout elements.
    QTest::newRow("mrow") << "<mrow><mi>a</mi><mo>+</mo><mn>1</mn></mrow>"
                          << "a+1";
    QTest::newRow("mfrac") << "<mfrac><mi>a</mi><mi>b</mi></mfrac>"
                           << "\\frac{a}{b}";
    QTest::newRow("msup") << "<msup><mi>x</mi><mn>2</mn></msup>"
                          << "x^{2}";
    // TeX names the upper part first, so the children change places: base x and script y give
    // \overset{y}{x}. An identifier is no operator with limits, and a plain x^{y} would put y
    // beside it.
    QTest::newRow("mover") << "<mover><mi>x</mi><mi>y</mi></mover>"
                           << "\\overset{y}{x}";
    QTest::newRow("msub") << "<msub><mi>x</mi><mi>i</mi></msub>"
                          << "x_{i}";
    QTest::newRow("munder") << "<munder><mi>lim</mi><mi>n</mi></munder>"
                            << "\\lim_{n}";
    QTest::newRow("msubsup") << "<msubsup><mi>x</mi><mi>i</mi><mn>2</mn></msubsup>"
                             << "x_{i}^{2}";
    // The sum sign goes through as its own Unicode character, not as \sum, and still takes its
    // limits as plain scripts.
    QTest::newRow("munderover") << "<munderover><mo>\u2211</mo><mi>i</mi><mi>n</mi></munderover>"
                                << "\u2211_{i}^{n}";
    // MathML puts the base first and the index second; \sqrt wants the index first, in square
    // brackets. Children x and 3 therefore become \sqrt[3]{x}.
    QTest::newRow("mroot") << "<mroot><mi>x</mi><mn>3</mn></mroot>"
                           << "\\sqrt[3]{x}";
    // The optional argument of \sqrt ends at the first closing bracket outside braces. Without the
    // extra braces, an index of [n] would end after n and leave a stray bracket in front of the
    // radicand.
    QTest::newRow("mroot index with a bracket")
        << "<mroot><mi>x</mi><mrow><mo>[</mo><mi>n</mi><mo>]</mo></mrow></mroot>"
        << "\\sqrt[{[n]}]{x}";
    QTest::newRow("msqrt") << "<msqrt><mi>x</mi><mo>+</mo><mn>1</mn></msqrt>"
                           << "\\sqrt{x+1}";
    // With no attributes, mfenced falls back to parentheses and a comma between children. A space
    // follows the separator, so the expected text reads "a, b".
    QTest::newRow("bare mfenced") << "<mfenced><mi>a</mi><mi>b</mi></mfenced>"
                                  << "\\left(a, b\\right)";
    QTest::newRow("empty mfenced") << "<mfenced></mfenced>"
                                   << "\\left(\\right)";
    // A cell is followed by " & ", the last one in its row included, so two cells give "a & b & ".
    // The row break then adds a space of its own, which is where the double space before the
    // backslashes comes from.
    QTest::newRow("mtable") << "<mtable><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr>"
                               "<mtr><mtd><mi>c</mi></mtd><mtd><mi>d</mi></mtd></mtr></mtable>"
                            << "\\begin{matrix}a & b &  \\\\c & d & \\end{matrix}";
    // After a row break TeX reads an opening bracket as the start of an optional extra height. The
    // empty group in front of the bracket keeps it as cell content; the first row, which follows
    // no break, needs none.
    QTest::newRow("row starting with a bracket")
        << "<mtable><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mo>[</mo></mtd></mtr></mtable>"
        << "\\begin{matrix}a &  \\\\{}[ & \\end{matrix}";
    // The label is the first child of mlabeledtr but moves behind the cells, into a column of its
    // own: two cells and a label give the columns "ccr". The row without a label gets an empty
    // cell there, seen as "d &  & ", so that both rows have the same number of columns.
    QTest::newRow("labelled row keeps its cells and shows its label on the right")
        << "<mtable><mlabeledtr><mtd><mtext>(1)</mtext></mtd><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mlabeledtr>"
           "<mtr><mtd><mi>c</mi></mtd><mtd><mi>d</mi></mtd></mtr></mtable>"
        << "\\begin{array}{@{}ccr@{}}a & b & \\qquad \\text{(1)} &  \\\\c & d &  & \\end{array}";
    // Of the four children 4, 3, 12 and 0, the first and the third reach the TeX: 4 in front and
    // 12 under the line. The second and fourth leave nothing behind.
    QTest::newRow("mlongdiv") << "<mlongdiv><mn>4</mn><mn>3</mn><mn>12</mn><mn>0</mn></mlongdiv>"
                              << "4\\overline{)12}";

    // Tokens.
    QTest::newRow("sin") << "<mi>sin</mi>"
                         << "\\sin";
    // Space around a token's text is trimmed before the name is looked up; otherwise "  sin "
    // would not match the function name.
    QTest::newRow("sin with spaces") << "<mi>  sin </mi>"
                                     << "\\sin";
    // This name comes out as bare letters, with neither a backslash nor \operatorname, unlike sech
    // and coth below and arcsinh further on.
    QTest::newRow("csch has no backslash") << "<mi>csch</mi>"
                                           << "csch";
    QTest::newRow("sech") << "<mi>sech</mi>"
                          << "\\sech";
    QTest::newRow("coth") << "<mi>coth</mi>"
                          << "\\coth";
    QTest::newRow("ln") << "<mi>ln</mi>"
                        << "\\ln";
    // The space after \exp ends the command name. Without it TeX would read \expx, a different
    // command.
    QTest::newRow("TeX function name") << "<mi>exp</mi><mi>x</mi>"
                                       << "\\exp x";
    // A function word without a TeX command of its own is wrapped in \operatorname. The closing
    // brace already ends it, so no space is put before x.
    QTest::newRow("word as operator name") << "<mi>arcsinh</mi><mi>x</mi>"
                                           << "\\operatorname{arcsinh}x";
    QTest::newRow("mod as mo") << "<mi>a</mi><mo>mod</mo><mi>n</mi>"
                               << "a\\operatorname{mod}n";
    QTest::newRow("Pr and det") << "<mi>Pr</mi><mi>det</mi>"
                                << "\\Pr\\det";
    QTest::newRow("lim with limits") << "<munder><mo>lim</mo><mrow><mi>x</mi><mo>\u2192</mo><mn>0</mn></mrow></munder>"
                                     << "\\lim_{x\u21920}";
    QTest::newRow("one letter stays italic") << "<mi>x</mi>"
                                             << "x";
    // Length decides the shape: a lone x is left to TeX's math italic, while x1 has two characters
    // and is set upright as one name.
    QTest::newRow("letters with a digit are upright") << "<mi>x1</mi>"
                                                      << "\\mathrm{x1}";
    // mathvariant="normal" overrides the italic that a single letter has by default, so d is
    // wrapped in \mathrm while the x after it stays bare.
    QTest::newRow("normal d") << "<mi mathvariant=\"normal\">d</mi><mi>x</mi>"
                              << "\\mathrm{d}x";
    QTest::newRow("normal e and i")
        << "<msup><mi mathvariant=\"normal\">e</mi><mrow><mi mathvariant=\"normal\">i</mi><mi>\u03C0</mi></mrow></msup>"
        << "\\mathrm{e}^{\\mathrm{i}\u03C0}";
    QTest::newRow("bold vector") << "<mi mathvariant=\"bold\">v</mi>"
                                 << "\\mathbf{v}";
    QTest::newRow("bold number") << "<mn mathvariant=\"bold\">2</mn>"
                                 << "\\mathbf{2}";
    QTest::newRow("italic word") << "<mi mathvariant=\"italic\">ab</mi>"
                                 << "\\mathit{ab}";
    // A single letter is italic already, so asking for italic adds no command. The two-letter word
    // above does need \mathit, because it would otherwise be upright.
    QTest::newRow("italic letter stays") << "<mi mathvariant=\"italic\">x</mi>"
                                         << "x";
    QTest::newRow("bold-italic") << "<mi mathvariant=\"bold-italic\">F</mi>"
                                 << "\\boldsymbol{F}";
    QTest::newRow("double-struck") << "<mi mathvariant=\"double-struck\">R</mi>"
                                   << "\\mathbb{R}";
    QTest::newRow("script") << "<mi mathvariant=\"script\">L</mi>"
                            << "\\mathcal{L}";
    QTest::newRow("fraktur") << "<mi mathvariant=\"fraktur\">g</mi>"
                             << "\\mathfrak{g}";
    QTest::newRow("sans-serif") << "<mi mathvariant=\"sans-serif\">A</mi>"
                                << "\\mathsf{A}";
    QTest::newRow("monospace") << "<mi mathvariant=\"monospace\">x</mi>"
                               << "\\mathtt{x}";
    QTest::newRow("normal word stays a name") << "<mi mathvariant=\"normal\">exp</mi>"
                                              << "\\exp";
    QTest::newRow("normal on mo adds nothing") << "<mo mathvariant=\"normal\">+</mo>"
                                               << "+";
    // The lookup of function names minds case: Sin is not sin, so it becomes an upright word
    // instead of \sin or an operator name.
    QTest::newRow("capitalised function name stays as written") << "<mi>Sin</mi>"
                                                                << "\\mathrm{Sin}";
    QTest::newRow("open brace") << "<mo>{</mo>"
                                << "\\{";
    QTest::newRow("close brace") << "<mo>}</mo>"
                                 << "\\}";
    // The HTML parser turns &amp; into an ampersand, so the token's text is the literal "&alpha;".
    // The converter reads that as a name and writes \alpha. In the next row the parser has already
    // resolved the entity and the converter sees just the character.
    QTest::newRow("entity-like text") << "<mi>&amp;alpha;</mi>"
                                      << "\\alpha";
    QTest::newRow("parsed entity is a character") << "<mi>&alpha;</mi>"
                                                  << "\u03B1";
    // TeX takes the next two single digits as the arguments of \frac, so \frac12 is one half
    // without braces.
    QTest::newRow("entity-like name with digits") << "<mn>&amp;frac12;</mn>"
                                                  << "\\frac12";
    QTest::newRow("entity-like arrow in mo") << "<mo>&amp;rarr;</mo>"
                                             << "\\rarr";
    // A name that is not known stays visible as text. Its ampersand is escaped because a bare one
    // would separate table cells in TeX.
    QTest::newRow("unknown entity-like name is its text") << "<mi>&amp;foo;</mi>"
                                                          << "\\mathrm{\\&foo;}";
    // \hat is a real command, but it takes an argument and would swallow the x after it. Such
    // names are therefore kept as text, like unknown ones.
    QTest::newRow("entity-like name of a command with arguments") << "<mi>&amp;hat;</mi><mi>x</mi>"
                                                                  << "\\mathrm{\\&hat;}x";
    QTest::newRow("entity-like text without a name") << "<mi>&amp;;</mi>"
                                                     << "\\mathrm{\\&;}";
    // The name reading applies when the whole token is one entity-like text. With two in a row,
    // both stay literal with escaped ampersands.
    QTest::newRow("two entity-like names in one token") << "<mi>&amp;alpha;&amp;beta;</mi>"
                                                        << "\\mathrm{\\&alpha;\\&beta;}";

    // An operator is upright, a letter written as one too.
    QTest::newRow("differential d") << "<mo>\u222B</mo><mi>f</mi><mo>d</mo><mi>x</mi>"
                                    << "\u222Bf\\mathrm{d}x";
    // The same rule holds for a Greek capital: inside mo it gets \mathrm, although it is a single
    // letter that an mi would pass through bare.
    QTest::newRow("Greek letter as an operator") << "<mo>\u0394</mo><mi>x</mi>"
                                                 << "\\mathrm{\u0394}x";
    QTest::newRow("identifier d stays italic") << "<mi>d</mi><mi>x</mi>"
                                               << "dx";
    // An explicit italic wins over the upright default of mo, and as a single letter is italic in
    // TeX anyway, a bare d is enough.
    QTest::newRow("operator d asked italic") << "<mo mathvariant=\"italic\">d</mo>"
                                             << "d";
    QTest::newRow("bold operator d") << "<mo mathvariant=\"bold\">d</mo>"
                                     << "\\mathbf{d}";

    // Counts and unknown elements.
    QTest::newRow("msup with three children") << "<msup><mi>a</mi><mi>b</mi><mi>c</mi></msup>"
                                              << "";
    // A fixed number of children is required: two for msup, mfrac and mroot, four for mlongdiv.
    // With another count the element gives no TeX at all, not a half-filled command that the
    // typesetter would reject.
    QTest::newRow("mfrac with one child") << "<mfrac><mi>a</mi></mfrac>"
                                          << "";
    QTest::newRow("mroot with three children") << "<mroot><mi>a</mi><mi>b</mi><mi>c</mi></mroot>"
                                               << "";
    QTest::newRow("mlongdiv with three children") << "<mlongdiv><mn>1</mn><mn>2</mn><mn>3</mn></mlongdiv>"
                                                  << "";
    // mlabeledtr has a meaning inside a table; standing in a row it is dropped together with its
    // content, just as the unknown mglyph is, and the a before them survives.
    QTest::newRow("unknown element") << "<mi>a</mi><mglyph></mglyph><mlabeledtr><mtd><mi>q</mi></mtd></mlabeledtr>"
                                     << "a";
    // In MathML, text belongs in token elements, so a string directly inside mrow gives no output.
    QTest::newRow("text directly in a row is ignored") << "<mrow>stray<mi>a</mi></mrow>"
                                                       << "a";

    // Scripts construction, with braced scripts.
    QTest::newRow("prescripts") << "<mmultiscripts><mi>C</mi><mprescripts/><mn>6</mn><mn>4</mn></mmultiscripts>"
                                << "{}_{6}^{4} C ";
    // The scripts after the base come in pairs, subscript then superscript: 1 and 2 give
    // x_{1}^{2}. The leading {} is written even when there are no prescripts to hang on it.
    QTest::newRow("postscripts") << "<mmultiscripts><mi>x</mi><mn>1</mn><mn>2</mn></mmultiscripts>"
                                 << "{} x_{1}^{2} ";
    // The pair after mprescripts goes on the empty group in front of the base, so 92 and 238 stand
    // to the left of U.
    QTest::newRow("nuclide") << "<mmultiscripts><mi>U</mi><mprescripts/><mn>92</mn><mn>238</mn></mmultiscripts>"
                             << "{}_{92}^{238} U ";
    // With two pairs the subscripts are collected together and the superscripts likewise: (i, j)
    // and (k, l) become _{ik}^{jl}, since TeX allows one of each on a base.
    QTest::newRow("several scripts of one kind")
        << "<mmultiscripts><mi>R</mi><mi>i</mi><mi>j</mi><mi>k</mi><mi>l</mi></mmultiscripts>"
        << "{} R_{ik}^{jl} ";
    // none holds a place in its pair without printing: (none, 2) gives just ^{2}, and (1, none) in
    // front gives just _{1}. Skipping it while counting would shift the scripts after it.
    QTest::newRow("none is an empty script")
        << "<mmultiscripts><mi>x</mi><none/><mn>2</mn><mprescripts/><mn>1</mn><none/></mmultiscripts>"
        << "{}_{1} x^{2} ";
    QTest::newRow("no children") << "<mi>a</mi><mmultiscripts></mmultiscripts>"
                                 << "a";
    QTest::newRow("base only") << "<mmultiscripts><mi>x</mi></mmultiscripts>"
                               << "{} x ";

    // A command name never runs into the letter after it.
    QTest::newRow("sin x") << "<mi>sin</mi><mi>x</mi>"
                           << "\\sin x";
    // The space is put in when a letter follows a command name. \alphat would be another, unknown
    // command.
    QTest::newRow("entity then letter") << "<mi>&amp;alpha;</mi><mi>t</mi>"
                                        << "\\alpha t";
    // A digit cannot be part of a command name, so TeX ends \sin by itself and no space is
    // written.
    QTest::newRow("sin then digit") << "<mi>sin</mi><mn>2</mn>"
                                    << "\\sin2";
    QTest::newRow("log base") << "<msub><mi>log</mi><mn>2</mn></msub><mi>x</mi>"
                              << "\\log_{2}x";
    QTest::newRow("script on a function") << "<msup><mi>sin</mi><mn>2</mn></msup><mi>x</mi>"
                                          << "\\sin^{2}x";

    // TeX specials in token text.
    QTest::newRow("percent") << "<mn>20</mn><mo>%</mo><mi>x</mi>"
                             << "20\\%x";
    // Characters with a meaning in TeX are escaped wherever token text is written. An unescaped
    // percent sign, as in the row above, would turn the rest of the formula into a comment.
    QTest::newRow("ampersand") << "<mo>&amp;</mo>"
                               << "\\&";
    QTest::newRow("hash dollar underscore") << "<mi>#$_</mi>"
                                            << "\\mathrm{\\#\\$\\_}";
    QTest::newRow("braces inside text") << "<mi>{a}</mi>"
                                        << "\\mathrm{\\{a\\}}";
    // A bare ~ is a space in TeX, so it becomes \sim, with a space behind it to keep the command
    // apart from b. The backslash in the next row is handled in the same way.
    QTest::newRow("tilde") << "<mi>a~b</mi>"
                           << "\\mathrm{a\\sim b}";
    QTest::newRow("backslash") << "<mi>a\\b</mi>"
                               << "\\mathrm{a\\backslash b}";
    // A bare caret would start a superscript, so the operator is written as the modifier letter
    // U+02C6.
    QTest::newRow("caret") << "<mo>^</mo>"
                           << "\u02C6";

    // A base that already ends in a script is braced instead of doubling the script.
    QTest::newRow("msup of msup") << "<msup><msup><mi>x</mi><mn>2</mn></msup><mn>3</mn></msup>"
                                  << "{x^{2}}^{3}";
    // TeX refuses two subscripts on one base, so x_{i}_{j} would be an error. Braces turn the
    // scripted x into a new base that can take another one.
    QTest::newRow("msub of msub") << "<msub><msub><mi>x</mi><mi>i</mi></msub><mi>j</mi></msub>"
                                  << "{x_{i}}_{j}";
    // A subscript and a superscript may share a base, so no braces are needed when the new script
    // is of the other kind.
    QTest::newRow("msup of msub stays") << "<msup><msub><mi>x</mi><mi>i</mi></msub><mn>2</mn></msup>"
                                        << "x_{i}^{2}";
    QTest::newRow("msubsup of msup") << "<msubsup><msup><mi>x</mi><mi>a</mi></msup><mi>i</mi><mn>2</mn></msubsup>"
                                     << "{x^{a}}_{i}^{2}";
    // What counts is how the base ends, not what element it is: this row ends in ^{2}, so the
    // whole of ab^{2} is braced before ^{3} is added.
    QTest::newRow("msup of a row ending in msup")
        << "<msup><mrow><mi>a</mi><msup><mi>b</mi><mn>2</mn></msup></mrow><mn>3</mn></msup>"
        << "{ab^{2}}^{3}";
    QTest::newRow("msup of msubsup") << "<msup><msubsup><mi>x</mi><mi>i</mi><mn>2</mn></msubsup><mn>3</mn></msup>"
                                     << "{x_{i}^{2}}^{3}";
    // The base ends in a closing brace, but that brace belongs to \frac and not to a script, so it
    // must not set off the extra bracing.
    QTest::newRow("msup of a fraction stays") << "<msup><mfrac><mi>a</mi><mi>b</mi></mfrac><mn>2</mn></msup>"
                                              << "\\frac{a}{b}^{2}";
    // The underscore here is escaped text. Looking for an underscore alone would take it for a
    // subscript.
    QTest::newRow("escaped underscore in the base stays") << "<msup><mi>a_</mi><mn>2</mn></msup>"
                                                          << "\\mathrm{a\\_}^{2}";
    // Function application prints nothing, so the second msup has an empty base. The {} gives ^{3}
    // something to stand on; without it the script would land on x^{2} and double its superscript.
    QTest::newRow("script on an empty base")
        << "<msup><mi>x</mi><mn>2</mn></msup><msup><mo>&#x2061;</mo><mn>3</mn></msup>"
        << "x^{2}{}^{3}";
    // Two empty groups are needed: one carries the prescript 2, the other replaces the empty base
    // and carries the 1. With just one, TeX would see two subscripts in a row.
    QTest::newRow("multiscripts on an empty base")
        << "<mmultiscripts><mrow></mrow><mn>1</mn><none/><mprescripts/><mn>2</mn><none/></mmultiscripts>"
        << "{}_{2} {}_{1} ";
    // The space after the inner x_{i} must not hide its script. Adding ^{2} is fine, since that
    // kind is still free, but the outer _{j} would be a second subscript, so everything before it
    // is braced.
    QTest::newRow("msup of msup of multiscripts")
        << "<msub><msup><mmultiscripts><mi>x</mi><mi>i</mi><none/></mmultiscripts><mn>2</mn></msup><mi>j</mi></msub>"
        << "{{} x_{i} ^{2}}_{j}";
    QTest::newRow("post scripts on a scripted base")
        << "<mmultiscripts><msup><mi>x</mi><mn>2</mn></msup><mi>i</mi><mi>j</mi></mmultiscripts>"
        << "{} {x^{2}}_{i}^{j} ";

    // Elements of real documents.
    QTest::newRow("semantics")
        << "<semantics><mrow><mi>x</mi></mrow><annotation encoding=\"TeX\">x</annotation></semantics>"
        << "x";
    // The first child of semantics is the formula; the annotations beside it repeat the same
    // content in another form and would print it twice.
    QTest::newRow("annotation-xml") << "<semantics><mi>y</mi><annotation-xml encoding=\"MathML-Content\"><ci>y</ci>"
                                       "</annotation-xml></semantics>"
                                    << "y";
    QTest::newRow("annotation alone") << "<annotation>x^2</annotation>"
                                      << "";
    QTest::newRow("mpadded") << "<mpadded><mi>a</mi><mi>b</mi></mpadded>"
                             << "ab";
    // A width with a plus sign is room added to the content. One em is exactly \quad, so the named
    // command is used instead of \hspace{1em}.
    QTest::newRow("mpadded adding a quad") << "<mpadded width=\"+1em\"><mi>a</mi><mi>b</mi></mpadded>"
                                           << "ab\\quad";
    // 0.1667em is one sixth of an em, TeX's thin space, hence \,. The mpadded has no content, and
    // the added room is all that remains of it.
    QTest::newRow("thin space before dx") << "<mi>f</mi><mpadded width=\"+0.1667em\"></mpadded><mi>d</mi><mi>x</mi>"
                                          << "f\\,dx";
    QTest::newRow("empty mpadded of a width") << "<mi>a</mi><mpadded width=\"0.3em\"/><mi>b</mi>"
                                              << "a\\hspace{0.3em}b";
    // A width without a sign replaces the content's own width, which the TeX here does not
    // express; the content is kept and the width is dropped. In the row above, an empty mpadded
    // turns its width into space.
    QTest::newRow("mpadded of a set width keeps its content") << "<mpadded width=\"2em\"><mi>a</mi></mpadded>"
                                                              << "a";
    QTest::newRow("menclose without notation is a long division") << "<menclose><mi>x</mi></menclose>"
                                                                  << "\\enclose{longdiv}{x}";
    QTest::newRow("merror") << "<merror><mi>x</mi></merror>"
                            << "x";
    // The content still takes up its room but is not drawn, so it has to be converted in full and
    // not skipped.
    QTest::newRow("mphantom") << "<mi>a</mi><mphantom><mi>x</mi><mo>+</mo></mphantom>"
                              << "a\\phantom{x+}";
    // White space inside mtext collapses as it does in HTML: the two spaces, and the line break
    // with its space, become one space each.
    QTest::newRow("mtext") << "<mtext>if  x\n is big</mtext>"
                           << "\\text{if x is big}";
    QTest::newRow("mtext only child") << "<mtext>none</mtext>"
                                      << "\\text{none}";
    QTest::newRow("mtext escapes") << "<mtext>50% &amp; more</mtext>"
                                   << "\\text{50\\% \\& more}";
    // Inside \text the replacements differ from those in math. The {} after \textbackslash and its
    // kin ends the command name, as TeX would otherwise swallow a space following it, such as the
    // one before the caret.
    QTest::newRow("mtext backslash tilde caret")
        << "<mtext>a\\b ~ ^c</mtext>"
        << "\\text{a\\textbackslash{}b \\textasciitilde{} \\textasciicircum{}c}";
    // Text of ordinary white space alone leaves nothing, not even an empty \text{}. A no-break
    // space does count as content, as a later row shows.
    QTest::newRow("empty mtext") << "<mi>a</mi><mtext> </mtext>"
                                 << "a";
    QTest::newRow("mtext keeps no-break spaces") << "<mn>1</mn><mtext>&nbsp;if&nbsp;</mtext><mi>x</mi>"
                                                 << "1\\text{~if~}x";
    // The two no-break spaces become one ~ each and do not merge, while the ordinary space and the
    // tab after them shrink to a single space: a~~ b.
    QTest::newRow("mtext no-break spaces do not collapse") << "<mtext>a&nbsp;&nbsp; \tb</mtext>"
                                                           << "\\text{a~~ b}";
    QTest::newRow("mtext of one no-break space") << "<mtext>&nbsp;</mtext>"
                                                 << "\\text{~}";
    QTest::newRow("ms between its quotes") << "<ms>abc</ms>"
                                           << "\\text{\"abc\"}";
    QTest::newRow("ms with its own quotes") << "<ms lquote=\"\u00AB\" rquote=\"\u00BB\">a b</ms>"
                                            << "\\text{\u00ABa b\u00BB}";
    QTest::newRow("text after a command") << "<mi>sin</mi><mtext>x</mtext>"
                                          << "\\sin\\text{x}";
    QTest::newRow("mspace") << "<mi>a</mi><mspace/><mi>b</mi>"
                            << "a\\ b";
    QTest::newRow("mspace of a quad") << "<mi>a</mi><mspace width=\"1em\"/><mi>b</mi>"
                                      << "a\\quad b";
    // The named widths map to TeX's thin, medium and thick spaces, and 2em to \qquad. Just the
    // last command is followed by a letter, so it alone needs a space behind it.
    QTest::newRow("named mspaces") << "<mspace width=\"thinmathspace\"/><mspace width=\"mediummathspace\"/>"
                                      "<mspace width=\"thickmathspace\"/><mspace width=\"2em\"/><mi>x</mi>"
                                   << "\\,\\:\\;\\qquad x";
    // Lengths are turned into em. One ex counts as 0.43em, so 0.8ex is 0.344em; the pixels are
    // divided by a font size of 19, so 9.5px is 0.5em.
    QTest::newRow("mspace in other units") << "<mspace width=\"0.8ex\"/><mspace width=\"9.5px\"/>"
                                           << "\\hspace{0.344em}\\hspace{0.5em}";
    QTest::newRow("negative mspace goes back") << "<mi>a</mi><mspace width=\"-0.2em\"/><mi>b</mi>"
                                               << "a\\hspace{-0.2em}b";
    // The width is cut to 1000em, so that a document cannot ask for a formula of unlimited width.
    QTest::newRow("mspace wider than any page") << "<mi>a</mi><mspace width=\"100000em\"/><mi>b</mi>"
                                                << "a\\hspace{1000em}b";
    QTest::newRow("negative thin mspace") << "<mi>a</mi><mspace width=\"negativethinmathspace\"/><mi>b</mi>"
                                          << "a\\!b";
    // A width that cannot be parsed is treated as no space. That differs from a missing width,
    // which gives the ordinary space of the mspace row above.
    QTest::newRow("unreadable width adds nothing") << "<mi>a</mi><mspace width=\"wide\"/>"
                                                   << "a";
    QTest::newRow("function application") << "<mi>f</mi><mo>&#x2061;</mo><mi>x</mi>"
                                          << "fx";
    QTest::newRow("invisible times") << "<mn>2</mn><mo>&#x2062;</mo><mi>x</mi>"
                                     << "2x";
    // These operators tell a reader of the markup how the parts relate and have no shape of their
    // own, so they vanish from the TeX. The neighbours then stand side by side.
    QTest::newRow("invisible separator and plus") << "<mi>a</mi><mo>&#x2063;</mo><mi>b</mi><mo>&#x2064;</mo>"
                                                  << "ab";
    QTest::newRow("invisible inside a token") << "<mi>x&#x2062;y</mi>"
                                              << "\\mathrm{xy}";
    QTest::newRow("nested real-document form")
        << "<semantics><mrow><mpadded><msup><mi>x</mi><mn>2</mn></msup></mpadded><mtext>for "
           "all</mtext><mi>x</mi></mrow>"
           "<annotation encoding=\"application/x-tex\">x^2</annotation></semantics>"
        << "x^{2}\\text{for all}x";

    // Fences around tall content grow with it.
    QTest::newRow("fences around a fraction") << "<mrow><mo>(</mo><mfrac><mi>a</mi><mi>b</mi></mfrac><mo>)</mo></mrow>"
                                              << "\\left(\\frac{a}{b}\\right)";
    // The rule looks at what stands between the fences. A single letter is no taller than plain
    // parentheses, so \left and \right are left out.
    QTest::newRow("fences around short content stay") << "<mi>f</mi><mrow><mo>(</mo><mi>x</mi><mo>)</mo></mrow>"
                                                      << "f(x)";
    // One bar between the fences has no partner, so it is taken as a divider and grows with them
    // through \middle. The braces are escaped because \left needs the character and not a group.
    QTest::newRow("set with a lone bar")
        << "<mrow><mo>{</mo><mi>x</mi><mo>|</mo><msqrt><mi>x</mi></msqrt><mo>&gt;</mo><mn>0</mn><mo>}</mo></mrow>"
        << "\\left\\{x\\middle|\\sqrt{x}>0\\right\\}";
    QTest::newRow("determinant bars around a matrix")
        << "<mrow><mo>|</mo><mtable><mtr><mtd><mi>a</mi></mtd></mtr></mtable><mo>|</mo></mrow>"
        << "\\left|\\begin{matrix}a & \\end{matrix}\\right|";
    // Two bars between the fences form a pair of their own, an absolute value, and stay plain;
    // \middle would stretch both to the height of the fraction.
    QTest::newRow("two bars inside stay") << "<mrow><mo>(</mo><mo>|</mo><mi>a</mi><mo>|</mo><mo>+</mo><mfrac><mn>1</"
                                             "mn><mn>2</mn></mfrac><mo>)</mo></mrow>"
                                          << "\\left(|a|+\\frac{1}{2}\\right)";
    // The row begins and ends with parentheses, but the first one closes before the plus sign.
    // Treating the outermost two as partners would wrap the whole sum, so the row is left alone.
    QTest::newRow("two pairs in one row stay") << "<mrow><mo>(</mo><mfrac><mi>a</mi><mi>b</mi></mfrac><mo>)</mo><mo>+</"
                                                  "mo><mo>(</mo><mfrac><mi>c</mi><mi>d</mi></mfrac><mo>)</mo></mrow>"
                                               << "(\\frac{a}{b})+(\\frac{c}{d})";
    // The parentheses inside are matched first, so the square brackets are seen to belong together
    // and grow, while f(x) keeps its plain pair.
    QTest::newRow("nested pair inside the fences") << "<mrow><mo>[</mo><mi>f</mi><mo>(</mo><mi>x</mi><mo>)</mo><mo>+</"
                                                      "mo><mfrac><mn>1</mn><mn>2</mn></mfrac><mo>]</mo></mrow>"
                                                   << "\\left[f(x)+\\frac{1}{2}\\right]";
    QTest::newRow("pair inside bars") << "<mrow><mo>|</mo><mi>f</mi><mo>(</mo><mi>x</mi><mo>)</mo><mfrac><mn>1</"
                                         "mn><mn>2</mn></mfrac><mo>|</mo></mrow>"
                                      << "\\left|f(x)\\frac{1}{2}\\right|";
    // The opening and closing bar look alike, so four of them are ambiguous. Stretching the first
    // and the last would join two absolute values into one.
    QTest::newRow("absolute values in one row stay") << "<mrow><mo>|</mo><mi>a</mi><mo>|</mo><mo>+</mo><mfrac><mn>1</"
                                                        "mn><mn>2</mn></mfrac><mo>|</mo><mi>b</mi><mo>|</mo></mrow>"
                                                     << "|a|+\\frac{1}{2}|b|";
    QTest::newRow("angle brackets around a sum")
        << "<math><mo>\u27E8</mo><munder><mo>\u2211</mo><mi>i</mi></munder><mi>x</mi><mo>\u27E9</mo></math>"
        << "\\left\\langle\u2211_{i}x\\right\\rangle";
    // A brace before a table is the usual form of a definition by cases. TeX demands a \right for
    // each \left, so the invisible \right. closes it.
    QTest::newRow("cases brace without a closer")
        << "<mrow><mo>{</mo><mtable><mtr><mtd><mn>1</mn></mtd></mtr><mtr><mtd><mn>0</mn></mtd></mtr></mtable></mrow>"
        << "\\left\\{\\begin{matrix}1 &  \\\\0 & \\end{matrix}\\right.";
    // The brace is the exception: a lone parenthesis gets no invisible partner and stays plain.
    QTest::newRow("other opener without a closer stays") << "<mrow><mo>(</mo><mfrac><mi>a</mi><mi>b</mi></mfrac></mrow>"
                                                         << "(\\frac{a}{b}";
    // One fence that refuses to stretch keeps the pair plain, since \left on one side without
    // \right on the other would be an error.
    QTest::newRow("stretchy false keeps the fence")
        << "<mrow><mo stretchy=\"false\">(</mo><mfrac><mi>a</mi><mi>b</mi></mfrac><mo>)</mo></mrow>"
        << "(\\frac{a}{b})";

    // Accents sit on their base.
    QTest::newRow("bar accent") << "<mover><mi>x</mi><mo>\u00AF</mo></mover>"
                                << "\\bar{x}";
    // The accent is recognised by its character. Here the caret of the token text is neither
    // U+02C6 nor an \overset but picks \hat.
    QTest::newRow("hat with accent true") << "<mover accent=\"true\"><mi>a</mi><mo>^</mo></mover>"
                                          << "\\hat{a}";
    QTest::newRow("tilde") << "<mover><mi>n</mi><mo>~</mo></mover>"
                           << "\\tilde{n}";
    QTest::newRow("vector arrow") << "<mover><mi>v</mi><mo>\u2192</mo></mover>"
                                  << "\\vec{v}";
    QTest::newRow("dots") << "<mover><mi>x</mi><mo>\u02D9</mo></mover><mover><mi>y</mi><mo>\u00A8</mo></mover>"
                          << "\\dot{x}\\ddot{y}";
    QTest::newRow("check breve acute grave")
        << "<mover><mi>a</mi><mo>\u02C7</mo></mover><mover><mi>b</mi><mo>\u02D8</mo></mover>"
           "<mover><mi>c</mi><mo>\u00B4</mo></mover><mover><mi>d</mi><mo>`</mo></mover>"
        << "\\check{a}\\breve{b}\\acute{c}\\grave{d}";
    // A base of more than one character takes the wide form: \hat becomes \widehat, \tilde
    // \widetilde, \bar \overline and \vec \overrightarrow. The small accents would sit over the
    // middle of the base.
    QTest::newRow("wide hat") << "<mover><mrow><mi>x</mi><mi>y</mi></mrow><mo>^</mo></mover>"
                              << "\\widehat{xy}";
    QTest::newRow("wide tilde") << "<mover><mrow><mi>a</mi><mi>b</mi></mrow><mo>\u02DC</mo></mover>"
                                << "\\widetilde{ab}";
    QTest::newRow("wide bar is an overline") << "<mover><mrow><mi>A</mi><mi>B</mi></mrow><mo>\u00AF</mo></mover>"
                                             << "\\overline{AB}";
    QTest::newRow("wide arrow") << "<mover><mrow><mi>A</mi><mi>B</mi></mrow><mo>\u2192</mo></mover>"
                                << "\\overrightarrow{AB}";
    // accent="false" says that the mark is a separate thing above the base, so it goes through
    // \overset and the caret comes out as U+02C6 again.
    QTest::newRow("accent false stands over it") << "<mover accent=\"false\"><mi>x</mi><mo>^</mo></mover>"
                                                 << "\\overset{\u02C6}{x}";
    QTest::newRow("under bar") << "<munder><mi>x</mi><mo>_</mo></munder>"
                               << "\\underline{x}";
    QTest::newRow("underbrace with label")
        << "<munder><munder><mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow><mo>\u23DF</mo></munder><mi>n</mi></munder>"
        << "\\underbrace{a+b}_{n}";
    QTest::newRow("overbrace with label")
        << "<mover><mover><mrow><mi>a</mi><mi>b</mi></mrow><mo>\u23DE</mo></mover><mtext>two</mtext></mover>"
        << "\\overbrace{ab}^{\\text{two}}";

    // Text over and under an operator stands above and below it; an arrow stretches to it.
    QTest::newRow("arrow with text over it") << "<mover><mo>\u2192</mo><mtext>heat</mtext></mover>"
                                             << "\\xrightarrow{\\text{heat}}";
    // Inside one formula, single letters are upright because they ask for it, and CaO because it
    // is longer than one letter; the arrow turns the text above it into its argument.
    QTest::newRow("chemical equation")
        << "<mi mathvariant=\"normal\">Ca</mi><mi mathvariant=\"normal\">C</mi><msub><mi "
           "mathvariant=\"normal\">O</mi><mn>3</mn></msub>"
           "<mover><mo>\u2192</mo><mtext>heat</mtext></mover><mi>CaO</mi><mo>+</mo><mi mathvariant=\"normal\">C</mi>"
           "<msub><mi mathvariant=\"normal\">O</mi><mn>2</mn></msub>"
        << "\\mathrm{Ca}\\mathrm{C}\\mathrm{O}_{3}\\xrightarrow{\\text{heat}}\\mathrm{CaO}+\\mathrm{C}\\mathrm{O}_{2}";
    // NaCl is upright by its length, while H and O are single letters without a mathvariant and
    // pass through bare.
    QTest::newRow("chemical formula is upright and unspaced")
        << "<mi>NaCl</mi><mo>+</mo><msub><mi>H</mi><mn>2</mn></msub><mi>O</mi>"
        << "\\mathrm{NaCl}+H_{2}O";
    QTest::newRow("abbreviations are upright names") << "<mi>TC</mi><mo>=</mo><mi>TFC</mi><mo>+</mo><mi>TVC</mi>"
                                                     << "\\mathrm{TC}=\\mathrm{TFC}+\\mathrm{TVC}";
    QTest::newRow("function name of capitals stays one") << "<mi>Pr</mi><mo>(</mo><mi>A</mi><mo>)</mo>"
                                                         << "\\Pr(A)";
    QTest::newRow("capitalised word is upright") << "<mi>Area</mi>"
                                                 << "\\mathrm{Area}";
    // A unit is spaced as a letter: the operator after it keeps its room on both sides.
    QTest::newRow("units around a plus") << "<mn>2</mn><mi>mol</mi><mo>+</mo><mn>3</mn><mi>mol</mi>"
                                         << "2\\mathrm{mol}+3\\mathrm{mol}";
    QTest::newRow("unit with a power")
        << "<mn>50</mn><mi>kJ</mi><msup><mi>mol</mi><mrow><mo>-</mo><mn>1</mn></mrow></msup>"
        << "50\\mathrm{kJ}\\mathrm{mol}^{-1}";
    // sgn is known as a function, so \operatorname gives it a function's spacing before x. Words
    // such as mol and kJ above are set with \mathrm and spaced like letters.
    QTest::newRow("function name TeX lacks") << "<mi>sgn</mi><mi>x</mi>"
                                             << "\\operatorname{sgn}x";
    QTest::newRow("equals by definition") << "<mi>f</mi><mover><mo>=</mo><mtext>def</mtext></mover><mi>g</mi>"
                                          << "f\\overset{\\text{def}}{=}g";
    // The text below goes into the optional argument, and the empty braces fill the one above,
    // which the command requires.
    QTest::newRow("text under an arrow") << "<munder><mo>\u2192</mo><mi>x</mi></munder>"
                                         << "\\xrightarrow[x]{}";
    QTest::newRow("text under and over an arrow") << "<munderover><mo>\u2192</mo><mi>a</mi><mi>b</mi></munderover>"
                                                  << "\\xrightarrow[a]{b}";
    QTest::newRow("equilibrium")
        << "<mover><mo>\u21CC</mo><mrow><mn>450</mn><mo>\u00B0</mo><mi mathvariant=\"normal\">C</mi></mrow></mover>"
        << "\\xrightleftharpoons{450\u00B0\\mathrm{C}}";
    QTest::newRow("long arrow") << "<mover><mo>\u27F6</mo><mi>n</mi></mover>"
                                << "\\xrightarrow{n}";
    // The mrow around the arrow does not hide it from the converter. The double arrow picks the
    // command with a capital R.
    QTest::newRow("arrow in a row") << "<mover><mrow><mo>\u21D2</mo></mrow><mi>p</mi></mover>"
                                    << "\\xRightarrow{p}";
    QTest::newRow("bracket under an arrow")
        << "<munder><mo>\u2192</mo><mrow><mo>[</mo><mi>x</mi><mo>]</mo></mrow></munder>"
        << "\\xrightarrow[{[x]}]{}";
    // \xrightarrow would lengthen the arrow to fit the text, which stretchy="false" forbids, so
    // the text is set over an arrow of fixed size.
    QTest::newRow("arrow that does not stretch") << "<mover><mo stretchy=\"false\">\u2192</mo><mi>t</mi></mover>"
                                                 << "\\overset{t}{\u2192}";
    QTest::newRow("text under and over an equals sign") << "<munderover><mo>=</mo><mi>a</mi><mi>b</mi></munderover>"
                                                        << "\\overset{b}{\\underset{a}{=}}";
    QTest::newRow("text under an identity") << "<munder><mo>\u2261</mo><mn>5</mn></munder>"
                                            << "\\underset{5}{\u2261}";
    // TeX puts the scripts of an integral beside it unless told otherwise, while munderover asks
    // for them above and below; \limits forces that. A sum needs no such help in display style.
    QTest::newRow("integral takes its limits above and below")
        << "<munderover><mo>\u222B</mo><mn>0</mn><mn>1</mn></munderover><mi>x</mi>"
        << "\u222B\\limits_{0}^{1}x";
    QTest::newRow("integral under") << "<munder><mo>\u222E</mo><mi>C</mi></munder>"
                                    << "\u222E\\limits_{C}";
    QTest::newRow("sum keeps its scripts") << "<munder><mo>\u2211</mo><mi>i</mi></munder>"
                                           << "\u2211_{i}";
    // The arrow's text is an argument, not a script, so a superscript can follow without braces
    // around the base.
    QTest::newRow("scripted arrow as a base") << "<msup><mover><mo>\u2192</mo><mi>a</mi></mover><mn>2</mn></msup>"
                                              << "\\xrightarrow{a}^{2}";
    QTest::newRow("over an identifier stands over it") << "<mover><mi>A</mi><mi>n</mi></mover>"
                                                       << "\\overset{n}{A}";

    // mfenced with its own fences and separators.
    QTest::newRow("mfenced closed interval")
        << "<mfenced open=\"[\" close=\"]\" separators=\";\"><mi>a</mi><mi>b</mi></mfenced>"
        << "\\left[a; b\\right]";
    QTest::newRow("mfenced set") << "<mfenced open=\"{\" close=\"}\"><mi>a</mi><mi>b</mi></mfenced>"
                                 << "\\left\\{a, b\\right\\}";
    QTest::newRow("mfenced last separator repeats")
        << "<mfenced separators=\";\"><mi>a</mi><mi>b</mi><mi>c</mi></mfenced>"
        << "\\left(a; b; c\\right)";
    // White space in the attribute is skipped, leaving ";" and ",". Four children have three gaps:
    // the first takes ";", the second ",", and the third repeats the last one.
    QTest::newRow("mfenced separators in turn")
        << "<mfenced separators=\" ; , \"><mi>a</mi><mi>b</mi><mi>c</mi><mi>d</mi></mfenced>"
        << "\\left(a; b, c, d\\right)";
    // An empty attribute differs from a missing one: it means no separators, so the children join
    // directly instead of getting the default comma.
    QTest::newRow("mfenced without separators") << "<mfenced separators=\"\"><mi>a</mi><mi>b</mi></mfenced>"
                                                << "\\left(ab\\right)";
    QTest::newRow("mfenced escaped separator") << "<mfenced separators=\"&amp;\"><mi>a</mi><mi>b</mi></mfenced>"
                                               << "\\left(a\\& b\\right)";
    QTest::newRow("mfenced half-open interval") << "<mfenced open=\"(\" close=\"]\"><mn>0</mn><mn>1</mn></mfenced>"
                                                << "\\left(0, 1\\right]";
    QTest::newRow("mfenced reversed brackets") << "<mfenced open=\"]\" close=\"[\"><mn>0</mn><mn>1</mn></mfenced>"
                                               << "\\left]0, 1\\right[";
    // An empty fence becomes the invisible delimiter ".", because \left and \right have to come in
    // pairs.
    QTest::newRow("mfenced without an opener") << "<mfenced open=\"\" close=\"|\"><mi>x</mi></mfenced>"
                                               << "\\left.x\\right|";
    QTest::newRow("mfenced angle brackets")
        << "<mfenced open=\"\u27E8\" close=\"\u27E9\"><mi>u</mi><mi>v</mi></mfenced>"
        << "\\left\\langle u, v\\right\\rangle";
    // Less and greater signs used as fences are read as angle brackets. The space after \langle
    // keeps the name apart from u.
    QTest::newRow("mfenced of less and greater signs")
        << "<mfenced open=\"&lt;\" close=\"&gt;\"><mi>u</mi><mi>v</mi></mfenced>"
        << "\\left\\langle u, v\\right\\rangle";
    // \left takes a single delimiter, so a fence of two characters is written as plain text around
    // the content.
    QTest::newRow("mfenced fences of two characters") << "<mfenced open=\"((\" close=\"))\"><mi>x</mi></mfenced>"
                                                      << "((x))";
    // \binom draws parentheses of its own and so cannot stand for square brackets. The general
    // form with a line of 0pt stacks n over k and leaves the fences to \left and \right.
    QTest::newRow("barless fraction in brackets is no binomial")
        << "<mfenced open=\"[\" close=\"]\"><mfrac linethickness=\"0\"><mi>n</mi><mi>k</mi></mfrac></mfenced>"
        << "\\left[\\genfrac{}{}{0pt}{}{n}{k}\\right]";

    // mstyle's alphabet and display style.
    QTest::newRow("bold mstyle") << "<mstyle mathvariant=\"bold\"><mi>x</mi><mo>+</mo><mn>1</mn></mstyle>"
                                 << "\\mathbf{x+1}";
    QTest::newRow("bold-italic mstyle") << "<mstyle mathvariant=\"bold-italic\"><mi>F</mi></mstyle>"
                                        << "\\boldsymbol{F}";
    QTest::newRow("normal mstyle") << "<mstyle mathvariant=\"normal\"><mi>x</mi></mstyle>"
                                   << "\\mathrm{x}";
    // \displaystyle acts until the end of its group, so the outer braces keep it from reaching
    // what follows the mstyle.
    QTest::newRow("display mstyle") << "<mstyle displaystyle=\"true\"><mfrac><mi>a</mi><mi>b</mi></mfrac></mstyle>"
                                    << "{\\displaystyle \\frac{a}{b}}";
    QTest::newRow("text mstyle")
        << "<mstyle displaystyle=\"false\"><munderover><mo>\u2211</mo><mi>i</mi><mi>n</mi></munderover></mstyle>"
        << "{\\textstyle \u2211_{i}^{n}}";
    QTest::newRow("bold display mstyle") << "<mstyle displaystyle=\"true\" mathvariant=\"bold\"><mi>v</mi></mstyle>"
                                         << "{\\displaystyle \\mathbf{v}}";
    QTest::newRow("mstyle row keeps growing fences")
        << "<mstyle displaystyle=\"true\"><mo>(</mo><mfrac><mi>a</mi><mi>b</mi></mfrac><mo>)</mo></mstyle>"
        << "{\\displaystyle \\left(\\frac{a}{b}\\right)}";
    // A colour has no counterpart in the output, so the element is unwrapped and leaves neither
    // braces nor a style command.
    QTest::newRow("mstyle of a colour only is unwrapped") << "<mstyle mathcolor=\"red\"><mi>x</mi></mstyle><mi>y</mi>"
                                                          << "xy";
    // The outer braces delimit the argument of \frac and the inner ones limit the style. They come
    // from different places, which is why both appear.
    QTest::newRow("mstyle as a numerator")
        << "<mfrac><mstyle displaystyle=\"true\"><mi>a</mi></mstyle><mi>b</mi></mfrac>"
        << "\\frac{{\\displaystyle a}}{b}";

    // menclose notations the typesetter draws.
    QTest::newRow("boxed answer") << "<menclose notation=\"box\"><mi>x</mi><mo>=</mo><mn>2</mn></menclose>"
                                  << "\\boxed{x=2}";
    QTest::newRow("struck up") << "<menclose notation=\"updiagonalstrike\"><mi>x</mi></menclose>"
                               << "\\cancel{x}";
    QTest::newRow("struck down") << "<menclose notation=\"downdiagonalstrike\"><mi>x</mi></menclose>"
                                 << "\\bcancel{x}";
    // The two strikes together are drawn by one command, \xcancel, instead of one cancel command
    // nested in the other.
    QTest::newRow("struck both ways")
        << "<menclose notation=\"downdiagonalstrike updiagonalstrike\"><mi>x</mi></menclose>"
        << "\\xcancel{x}";
    QTest::newRow("struck across") << "<menclose notation=\"horizontalstrike\"><mn>12</mn></menclose>"
                                   << "\\enclose{horizontalstrike}{12}";
    QTest::newRow("circled") << "<menclose notation=\"circle\"><mn>3</mn></menclose>"
                             << "\\enclose{circle}{3}";
    // The notations act as a set: extra spaces are skipped, and box, named twice, is listed once.
    QTest::newRow("box with a strike") << "<menclose notation=\"box  horizontalstrike box\"><mi>x</mi></menclose>"
                                       << "\\enclose{box,horizontalstrike}{x}";
    // A notation the typesetter does not draw is removed before a command is chosen. Box then
    // stands alone and gets the short \boxed.
    QTest::newRow("undrawn notations are left out") << "<menclose notation=\"phasorangle box\"><mi>x</mi></menclose>"
                                                    << "\\boxed{x}";
    QTest::newRow("long division notation") << "<menclose notation=\"longdiv\"><mn>12</mn></menclose>"
                                            << "\\enclose{longdiv}{12}";
    QTest::newRow("boxed row keeps growing fences")
        << "<menclose notation=\"box\"><mo>(</mo><mfrac><mi>a</mi><mi>b</mi></mfrac><mo>)</mo></menclose>"
        << "\\boxed{\\left(\\frac{a}{b}\\right)}";

    // A fraction without a bar.
    QTest::newRow("binomial in parentheses")
        << "<mrow><mo>(</mo><mfrac linethickness=\"0\"><mi>n</mi><mi>k</mi></mfrac><mo>)</mo></mrow>"
        << "\\binom{n}{k}";
    // The default parentheses of mfenced and the barless fraction merge into \binom, which draws
    // the parentheses itself; writing \left( as well would double them.
    QTest::newRow("binomial in mfenced")
        << "<mfenced><mfrac linethickness=\"0pt\"><mi>n</mi><mn>2</mn></mfrac></mfenced>"
        << "\\binom{n}{2}";
    QTest::newRow("stacked without fences")
        << "<munder><mo>\u2211</mo><mfrac linethickness=\"0\"><mrow><mi>i</mi><mo>&lt;</mo><mi>n</mi></mrow>"
           "<mrow><mi>j</mi><mo>&lt;</mo><mi>m</mi></mrow></mfrac></munder>"
        << "\u2211_{\\genfrac{}{}{0pt}{}{i<n}{j<m}}";
    // Just a thickness of zero removes the bar. Another thickness is not carried over, so 2px
    // gives the ordinary fraction line.
    QTest::newRow("thick line stays a fraction") << "<mfrac linethickness=\"2px\"><mi>a</mi><mi>b</mi></mfrac>"
                                                 << "\\frac{a}{b}";
    QTest::newRow("nested fraction in root in table")
        << "<mtable><mtr><mtd><msqrt><mfrac><mi>sin</mi><mi>x</mi></mfrac></msqrt></mtd></mtr></mtable>"
        << "\\begin{matrix}\\sqrt{\\frac{\\sin}{x}} & \\end{matrix}";
    // An operator's own spacing: lspace and rspace in em, pt and the named widths stand instead
    // of the room of its class, and space characters inside it add to it.
    QTest::newRow("thin space after a differential")
        << "<mi>f</mi><mo>(</mo><mi>t</mi><mo>)</mo><mo rspace=\"0.8pt\">d</mo><mi>t</mi>"
        << "f(t)\\;\\mathrm{d}\\hspace{0.05614em}t";
    // In the row above, no lspace is given, so d keeps the default thick space, \;. Its 0.8pt is
    // 0.8 × 4/3 = 1.067px, and divided by 19 that is 0.05614em. In this row 0.167em is close
    // enough to a thin space to become \, and the zero on the right adds nothing.
    QTest::newRow("differentials with their spaces before them")
        << "<mi>f</mi><mo lspace=\"0.167em\" rspace=\"0em\">d</mo><mi>s</mi><mo lspace=\"0.167em\" "
           "rspace=\"0em\">d</mo><mi>t</mi>"
        << "f\\,\\mathrm{d}s\\,\\mathrm{d}t";
    // Braces make the equals sign an ordinary symbol, which removes TeX's own room on both sides;
    // the given 0.5em is then written out. Without them, the given space would add to the built-in
    // one.
    QTest::newRow("relation with its own spaces in em")
        << "<mi>a</mi><mo lspace=\"0em\" rspace=\"0.5em\">=</mo><mi>b</mi>"
        << "a{=}\\hspace{0.5em}b";
    QTest::newRow("comma with a wider space after it")
        << "<mi>x</mi><mo rspace=\"0.337em\">,</mo><mn>1</mn><mo>/</mo><mi>x</mi>"
        << "x{,}\\hspace{0.337em}1/x";
    // A plus has medium space in TeX, so the thick space asked for has to replace it: braces
    // first, then \; on both sides.
    QTest::newRow("named widths on a plus")
        << "<mi>a</mi><mo lspace=\"thickmathspace\" rspace=\"thickmathspace\">+</mo><mi>b</mi>"
        << "a\\;{+}\\;b";
    // 0.2778em is 5/18 of an em, the room TeX gives a relation anyway, so no braces or spaces are
    // written.
    QTest::newRow("spaces of the class itself change nothing")
        << "<mi>a</mi><mo lspace=\"0.2778em\" rspace=\"0.2778em\">=</mo><mi>b</mi>"
        << "a=b";
    // Bracing removes the room on both sides, even when one side alone is to change. The left
    // side, which the markup does not mention, therefore gets its thick space back as \;.
    QTest::newRow("the side not given keeps its class's room") << "<mi>a</mi><mo rspace=\"0em\">=</mo><mi>b</mi>"
                                                               << "a\\;{=}b";
    QTest::newRow("factorial with a thin space after it")
        << "<mn>4</mn><mo rspace=\"0.167em\">!</mo><msup><mn>2</mn><mn>5</mn></msup>"
        << "4!\\,2^{5}";
    QTest::newRow("factorials with their spaces")
        << "<mi>k</mi><mo rspace=\"0.167em\">!</mo><mo stretchy=\"false\">(</mo><mi>n</mi><mo>\u2212</mo><mi>k</mi>"
           "<mo stretchy=\"false\">)</mo><mo>!</mo>"
        << "k!\\,(n\u2212k)!";
    QTest::newRow("em space as an operator") << "<mi>a</mi><mo>&#x2003;</mo><mi>b</mi>"
                                             << "a\\quad b";
    // The em space inside the operator's text becomes \quad after the comma, and the comma itself
    // stays unbraced.
    QTest::newRow("space characters after an operator's text")
        << "<mi>x</mi><mo>,&#x2003;</mo><mi>n</mi><mo>\u2265</mo><mn>0</mn>"
        << "x,\\quad n\u22650";
    QTest::newRow("thin and medium math spaces as operators")
        << "<mi>a</mi><mo>&#x2009;</mo><mi>b</mi><mo>&#x205F;</mo><mi>c</mi>"
        << "a\\,b\\:c";
    // Braces would turn the sum into an ordinary symbol, and its scripts would move from above and
    // below to its side. Its own spacing is therefore dropped in favour of the limits.
    QTest::newRow("a sum keeps its class and its limits")
        << "<munderover><mo lspace=\"0em\" rspace=\"0.167em\">\u2211</mo><mi>i</mi><mi>n</mi></munderover>"
        << "\u2211_{i}^{n}";
    // The space would otherwise come between the operator and its script, and ^{2} would have no
    // symbol to sit on. Bracing both makes them one base.
    QTest::newRow("a script on a spaced operator stays on it") << "<msup><mo rspace=\"0.3em\">!</mo><mn>2</mn></msup>"
                                                               << "{!\\hspace{0.3em}}^{2}";

    // What stands over or under an identifier, a number or a row stands there.
    QTest::newRow("oxidation number over an element") << "<mover><mi>Fe</mi><mrow><mo>+</mo><mn>3</mn></mrow></mover>"
                                                      << "\\overset{+3}{\\mathrm{Fe}}";
    QTest::newRow("under an identifier") << "<munder><mi>x</mi><mi>n</mi></munder>"
                                         << "\\underset{n}{x}";
    QTest::newRow("under and over an identifier") << "<munderover><mi>A</mi><mn>1</mn><mn>2</mn></munderover>"
                                                  << "\\overset{2}{\\underset{1}{A}}";
    QTest::newRow("under a number") << "<munder><mn>5</mn><mi>k</mi></munder>"
                                    << "\\underset{k}{5}";
    // A function name that takes limits is the exception among identifiers, and a plain subscript
    // is enough for it.
    QTest::newRow("max keeps its limits") << "<munder><mi>max</mi><mi>x</mi></munder>"
                                          << "\\max_{x}";
    // Two nested elements with one script each give the same kind of nesting as a single
    // munderover, in the order in which the markup wraps them.
    QTest::newRow("under a relation with something over it")
        << "<munder><mover><mo>=</mo><mi>a</mi></mover><mi>b</mi></munder>"
        << "\\underset{b}{\\overset{a}{=}}";

    // Column alignments, one for each column, the last going on.
    QTest::newRow("columns aligned left")
        << "<mtable columnalign=\"left left\"><mtr><mtd><mn>1</mn></mtd><mtd><mtext>if x</mtext></mtd></mtr></mtable>"
        << "\\begin{array}{@{}ll@{}}1 & \\text{if x} & \\end{array}";
    // One value serves both columns, giving "rr". The @{} at either end removes the padding an
    // array adds at its edges, which a matrix does not have.
    QTest::newRow("one alignment for every column")
        << "<mtable columnalign=\"right\"><mtr><mtd><mn>1</mn></mtd><mtd><mn>2</mn></mtd></mtr></mtable>"
        << "\\begin{array}{@{}rr@{}}1 & 2 & \\end{array}";
    // Three columns with two alignments: the first is right, the second left, and the third
    // repeats left, which gives "rll".
    QTest::newRow("the last alignment goes on")
        << "<mtable columnalign=\"right left\"><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd><mtd><mi>c</mi></mtd>"
           "</mtr></mtable>"
        << "\\begin{array}{@{}rll@{}}a & b & c & \\end{array}";
    // Centred is how a matrix sets its columns already, so the shorter environment is kept.
    QTest::newRow("centred columns stay a matrix")
        << "<mtable columnalign=\"center\"><mtr><mtd><mi>a</mi></mtd></mtr></mtable>"
        << "\\begin{matrix}a & \\end{matrix}";
    QTest::newRow("cases aligned left")
        << "<mrow><mo>{</mo><mtable columnalign=\"left left\"><mtr><mtd><mn>1</mn></mtd><mtd><mi>x</mi><mo>&gt;</mo>"
           "<mn>0</mn></mtd></mtr><mtr><mtd><mn>0</mn></mtd><mtd><mtext>otherwise</mtext></mtd></mtr></mtable></mrow>"
        << "\\left\\{\\begin{array}{@{}ll@{}}1 & x>0 &  \\\\0 & \\text{otherwise} & \\end{array}\\right.";
    // With side="left" the label column comes first and is aligned left, and the \qquad stands
    // behind the label instead of in front of it.
    QTest::newRow("label on the left")
        << "<mtable side=\"left\"><mlabeledtr><mtd><mtext>(2)</mtext></mtd><mtd><mi>a</mi></mtd></mlabeledtr></mtable>"
        << "\\begin{array}{@{}lc@{}}\\text{(2)}\\qquad & a & \\end{array}";

    // A norm's bars are ordinary; a bar between two things stays "parallel to".
    QTest::newRow("norm after a relation") << "<mi>e</mi><mo>=</mo><mo>\u2225</mo><mi>x</mi><mo>\u2225</mo>"
                                           << "e=\\|x\\|";
    // The closing bar sits inside an msup as its base and still has to be found as the partner of
    // the opening one. The exponent then follows \| directly.
    QTest::newRow("norm squared")
        << "<mo>=</mo><mo>\u2225</mo><mover><mi>\u03B8</mi><mo>^</mo></mover><mo>\u2212</mo><mi>\u03B8</mi>"
           "<msup><mo>\u2225</mo><mn>2</mn></msup>"
        << "=\\|\\hat{\u03B8}\u2212\u03B8\\|^{2}";
    QTest::newRow("norm in its own row") << "<mn>2</mn><mrow><mo>\u2225</mo><mi>v</mi><mo>\u2225</mo></mrow>"
                                         << "2\\|v\\|";
    // Two bars where the second ends the row are read as a norm, although a letter stands before
    // the first.
    QTest::newRow("norm after a number") << "<mi>c</mi><mo>\u2225</mo><mi>v</mi><mo>\u2225</mo>"
                                         << "c\\|v\\|";
    QTest::newRow("parallel lines") << "<mi>AB</mi><mo>\u2225</mo><mi>CD</mi>"
                                    << "\\mathrm{AB}\u2225\\mathrm{CD}";
    // Here something follows the second bar as well, so both stand between two things and remain
    // relations. That is the difference from the norm row above.
    QTest::newRow("parallel three times") << "<mi>a</mi><mo>\u2225</mo><mi>b</mi><mo>\u2225</mo><mi>c</mi>"
                                          << "a\u2225b\u2225c";
    // fence="true" settles the matter without looking at the neighbours: a single bar between two
    // letters becomes \|.
    QTest::newRow("a bar that says it is a fence") << "<mi>a</mi><mo fence=\"true\">\u2225</mo><mi>b</mi>"
                                                   << "a\\|b";

    // The other alphabets of mathvariant.
    QTest::newRow("bold-script") << "<mi mathvariant=\"bold-script\">L</mi>"
                                 << "\\mathbfcal{L}";
    QTest::newRow("bold-fraktur") << "<mi mathvariant=\"bold-fraktur\">g</mi>"
                                  << "\\mathbffrak{g}";
    QTest::newRow("bold-sans-serif") << "<mi mathvariant=\"bold-sans-serif\">A</mi>"
                                     << "\\mathbfsf{A}";
    QTest::newRow("sans-serif-italic") << "<mi mathvariant=\"sans-serif-italic\">x</mi>"
                                       << "\\mathsfit{x}";
    QTest::newRow("sans-serif-bold-italic") << "<mi mathvariant=\"sans-serif-bold-italic\">x</mi>"
                                            << "\\mathbfsfit{x}";

    // An identifier of more than one character is upright.
    QTest::newRow("log of Gamma as one identifier") << "<mi>Ln\u0393</mi>"
                                                    << "\\mathrm{Ln\u0393}";
    // The prime is part of the identifier's text, so the pair counts as two characters and goes
    // inside \mathrm, not into a superscript.
    QTest::newRow("prime in an identifier") << "<mi>x\u2032</mi>"
                                            << "\\mathrm{x\u2032}";

    // mstyle's script level and size.
    QTest::newRow("script level 1") << "<mstyle scriptlevel=\"1\"><mi>x</mi></mstyle>"
                                    << "{\\scriptstyle x}";
    QTest::newRow("script level +1") << "<mstyle scriptlevel=\"+1\"><mi>x</mi></mstyle>"
                                     << "{\\scriptstyle x}";
    QTest::newRow("script level 2") << "<mstyle scriptlevel=\"2\"><mi>x</mi></mstyle>"
                                    << "{\\scriptscriptstyle x}";
    // The formula starts at level 0, so asking for it changes nothing and no braces or style
    // command are written.
    QTest::newRow("script level 0 changes nothing") << "<mstyle scriptlevel=\"0\"><mi>x</mi></mstyle>"
                                                    << "x";
    QTest::newRow("big") << "<mstyle mathsize=\"big\"><mi>x</mi></mstyle>"
                         << "{\\large x}";
    QTest::newRow("small") << "<mstyle mathsize=\"small\"><mi>x</mi></mstyle>"
                           << "{\\footnotesize x}";
    // The size is compared with the surrounding one. 200% and, in the next row, 38px against a
    // base of 19px are both twice the size, so they share \huge.
    QTest::newRow("twice the size") << "<mstyle mathsize=\"200%\"><mi>x</mi></mstyle>"
                                    << "{\\huge x}";
    QTest::newRow("a size in pixels") << "<mstyle mathsize=\"38px\"><mi>x</mi></mstyle>"
                                      << "{\\huge x}";
    QTest::newRow("normal size changes nothing") << "<mstyle mathsize=\"normal\"><mi>x</mi></mstyle>"
                                                 << "x";
    // A level with a sign counts from where the mstyle stands.
    QTest::newRow("script level -1 in a script")
        << "<msup><mi>e</mi><mstyle scriptlevel=\"-1\"><mi>x</mi></mstyle></msup>"
        << "e^{{\\textstyle x}}";
    // The superscript is at level 1 already, so +1 leads to 2, \scriptscriptstyle. By the same
    // count, -1 in the row above leads back to 0, \textstyle.
    QTest::newRow("script level +1 in a script")
        << "<msup><mi>e</mi><mstyle scriptlevel=\"+1\"><mi>x</mi></mstyle></msup>"
        << "e^{{\\scriptscriptstyle x}}";
    // Without a sign the level is absolute, and 1 is where a superscript stands already, so
    // nothing is written.
    QTest::newRow("script level 1 in a script")
        << "<msup><mi>e</mi><mstyle scriptlevel=\"1\"><mi>x</mi></mstyle></msup>"
        << "e^{x}";
    // From level 0 this leads to -1, for which there is no style command, so a larger font size,
    // \Large, takes its place.
    QTest::newRow("script level -1 at the top") << "<mstyle scriptlevel=\"-1\"><mi>x</mi></mstyle>"
                                                << "{\\Large x}";
    // The expected \scriptstyle is level 1, so the numerator of a top-level fraction still counts
    // from level 0.
    QTest::newRow("script level +1 in a fraction")
        << "<mfrac><mstyle scriptlevel=\"+1\"><mi>a</mi></mstyle><mi>b</mi></mfrac>"
        << "\\frac{{\\scriptstyle a}}{b}";
    // A root's index stands at level 2, so -1 leads to 1, \scriptstyle. Counting it as an ordinary
    // script would give \textstyle instead.
    QTest::newRow("script level -1 in a root's index")
        << "<mroot><mi>x</mi><mstyle scriptlevel=\"-1\"><mn>3</mn></mstyle></mroot>"
        << "\\sqrt[{\\scriptstyle 3}]{x}";
    // Both attributes apply, in nested groups with the script level inside; there it has the last
    // word on the size.
    QTest::newRow("script level and display style")
        << "<mstyle displaystyle=\"true\" scriptlevel=\"1\"><mi>x</mi></mstyle>"
        << "{\\displaystyle {\\scriptstyle x}}";

    // menclose's other notations.
    QTest::newRow("radical") << "<menclose notation=\"radical\"><mi>x</mi></menclose>"
                             << "\\sqrt{x}";
    QTest::newRow("actuarial") << "<menclose notation=\"actuarial\"><mi>n</mi></menclose>"
                               << "\\enclose{actuarial}{n}";
    QTest::newRow("madruwb") << "<menclose notation=\"madruwb\"><mi>n</mi></menclose>"
                             << "\\enclose{madruwb}{n}";
    QTest::newRow("up diagonal arrow") << "<menclose notation=\"updiagonalarrow\"><mi>x</mi></menclose>"
                                       << "\\enclose{updiagonalarrow}{x}";
    // The order in the list is fixed and does not follow the attribute: "radical box" comes out as
    // box,radical. Together with box, the radical is no longer written as \sqrt.
    QTest::newRow("box around a radical") << "<menclose notation=\"radical box\"><mi>x</mi></menclose>"
                                          << "\\enclose{box,radical}{x}";
  }

  // A formula nested deeper than the typesetter reads is refused at once, in the typesetter's
  // words; up to that depth it converts. Past the depth the tree keeps, the nesting is refused
  // all the same.
  void deepNestingIsRefused_data() {
    // A row gives the pieces of a nested formula instead of the whole text, so that the test can
    // repeat the opening and closing parts as often as levels says.
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("close");
    QTest::addColumn<int>("levels");  // below the math element, the inner token's level not counted
    QTest::addColumn<bool>("refused");
    const int limit = texmath::kMaxNesting - 2;  // the math element and the token take a level each
    // With the math element and the token added, this row reaches kMaxNesting exactly and has to
    // pass. The next one is a single level deeper and has to fail, which pins the limit from both
    // sides.
    QTest::newRow("rows at the limit") << "<mrow>"
                                       << "<mi>x</mi>"
                                       << "</mrow>" << limit << false;
    QTest::newRow("rows one past it") << "<mrow>"
                                      << "<mi>x</mi>"
                                      << "</mrow>" << limit + 1 << true;
    QTest::newRow("100,000 rows") << "<mrow>"
                                  << "<mi>x</mi>"
                                  << "</mrow>" << 100000 << true;
    // The opening part already holds the numerator a, so the nesting runs down through the
    // denominators and each fraction still has the two children it needs.
    QTest::newRow("fractions at the limit") << "<mfrac><mi>a</mi>"
                                            << "<mi>x</mi>"
                                            << "</mfrac>" << limit << false;
    QTest::newRow("100,000 fractions") << "<mfrac><mi>a</mi>"
                                       << "<mi>x</mi>"
                                       << "</mfrac>" << 100000 << true;
    QTest::newRow("100,000 square roots") << "<msqrt>"
                                          << "<mi>x</mi>"
                                          << "</msqrt>" << 100000 << true;
  }
  void deepNestingIsRefused() {
    QFETCH(QString, open);
    QFETCH(QString, inner);
    QFETCH(QString, close);
    QFETCH(int, levels);
    QFETCH(bool, refused);
    // The document is built by hand instead of through texOf(), because the test needs the node
    // itself to get at the refusal text. Two levels of mrow, for example, give
    // <math><mrow><mrow><mi>x</mi></mrow></mrow></math>.
    const auto doc = HtmlCleaner::purify("<math>" + open.repeated(levels) + inner + close.repeated(levels) + "</math>");
    // The loop keeps the first math element it meets; the test on the null pointer stops later
    // ones from replacing it. The check after it has to come before the pointer is dereferenced.
    const Node* math = nullptr;
    for (Node* n : doc->descendantElements())
      if (!math && n->isElement("math")) math = n;
    QVERIFY(math);
    QString refusal;
    const QString tex = MathmlToTex::convert(*math, &refusal);
    if (refused) {
      // A refusal shows in three ways: the TeX is empty, the message is the typesetter's own, and
      // parseMathRecursive hands back the text it was given without a half-converted formula
      // behind it.
      QCOMPARE(tex, QString());
      QCOMPARE(refusal, texmath::nestedTooDeeply());
      QCOMPARE(MathmlToTex::parseMathRecursive(*math, "a+"), QString("a+"));
      return;
    }
    // Below the limit the refusal text stays untouched, and the typesetter has to accept the
    // result. That second check would catch a converter whose limit is looser than the
    // typesetter's.
    QCOMPARE(refusal, QString());
    const texmath::Formula f = texmath::Formula::typeset(tex, 19, true);
    QVERIFY2(f.ok(), qPrintable(f.error()));
  }

  // A failed comparison ends the row at once, so the typesetting step runs on TeX known to equal
  // the expected string. That step catches expected strings that are themselves not valid for the
  // typesetter; rows expecting an empty string have to pass it as well.
  void convert() {
    QFETCH(QString, mathml);
    QFETCH(QString, tex);
    QCOMPARE(texOf("<p><math>" + mathml + "</math></p>"), tex);
    const texmath::Formula f = texmath::Formula::typeset(tex, 19, true);
    QVERIFY2(f.ok(), qPrintable(f.error()));
  }

  // An identifier of more than one character draws each of its characters upright: the glyph
  // of the character itself, never its math italic form.
  void longIdentifiersAreUpright_data() {
    // The samples mix scripts and kinds on purpose: Latin with Greek, a digit, a prime and Greek
    // alone. Each has at least two characters, since a single one would rightly be drawn italic.
    QTest::addColumn<QString>("identifier");
    QTest::newRow("log Gamma") << "Ln\u0393";
    QTest::newRow("letter and digit") << "x1";
    QTest::newRow("letter and prime") << "f\u2032";
    QTest::newRow("element") << "Fe";
    QTest::newRow("word") << "rate";
    QTest::newRow("Greek letters") << "\u03B1\u03B2";
  }
  // The check goes past the TeX text to the laid-out box, because \mathrm around a name says
  // nothing about which glyphs the layout picks for Greek letters, digits or primes.
  void longIdentifiersAreUpright() {
    QFETCH(QString, identifier);
    const QString tex = texOf("<math><mi>" + identifier + "</mi></math>");
    const texmath::ParseResult parsed = texmath::parseTex(tex);
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    const texmath::MathFont* font = texmath::MathFont::instance();
    const texmath::Box box = texmath::layoutFormula(parsed.list, *font, 19, true);
    // Answers whether the glyph the font has for a character occurs anywhere in the box. Glyph
    // numbers are compared, so the place and the count of the glyphs do not matter.
    const auto drawn = [&](char32_t c) {
      const quint32 g = font->glyphFor(c);
      return std::any_of(box.glyphs.begin(), box.glyphs.end(),
                         [&](const texmath::PlacedGlyph& p) { return p.glyph == g; });
    };
    // toUcs4 gives whole code points; walking over the QString would split characters outside the
    // basic plane into two halves that have no glyph of their own.
    for (const char32_t c : identifier.toUcs4()) {
      QVERIFY2(drawn(c), qPrintable(QString("U+%1 not drawn upright in %2").arg(uint(c), 0, 16).arg(tex)));
      // mathCharacter gives the form a character takes as a math variable. Where that is the
      // character itself, the test has to be skipped, as it would demand the absence of the very
      // glyph the line above requires.
      if (texmath::mathCharacter(c) != c) QVERIFY2(!drawn(texmath::mathCharacter(c)), qPrintable(tex));
    }
  }

  // The new TeX is joined to the given text by the same rule as between two tokens: nothing is put
  // between "a+" and x, but a space follows \alpha, which would otherwise read as \alphax.
  void parseMathRecursiveExtendsGivenText() {
    const auto doc = HtmlCleaner::purify("<math><mi>x</mi></math>");
    const Node* math = doc->descendantElements().front();
    QCOMPARE(MathmlToTex::parseMathRecursive(*math, "a+"), QString("a+x"));
    QCOMPARE(MathmlToTex::parseMathRecursive(*math, "\\alpha"), QString("\\alpha x"));
  }

  // The numerator is expected without inner braces, unlike the row with a display style, where the
  // mstyle leaves a group. The fraction also still has to count two children, or it would convert
  // to nothing.
  void mstyleIsGoneBeforeConversion() {
    QCOMPARE(texOf("<math><mfrac><mstyle mathcolor=\"red\"><mi>a</mi></mstyle><mi>b</mi></mfrac></math>"),
             QString("\\frac{a}{b}"));
  }
};

WF_REGISTER_TEST(MathmlToTexTests)
#include "mathml_to_tex_tests.moc"
