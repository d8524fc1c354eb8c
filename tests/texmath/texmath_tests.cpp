/*
 * Checks the formula typesetter from three sides: the sizes, text and errors a Formula reports,
 * the pixels it paints, and the glyph and rule positions in the box the layout makes. Helpers
 * render a formula into a white image and reduce the picture to ink rectangles, runs or edges;
 * many checks then compare two formulas, so that few of them depend on absolute sizes. The math
 * font is shared by the whole process: the first registered class expects to find none and loads
 * it, and the later ones load it in initTestCase, which makes the order of registration at the end
 * matter. A slot whose name ends in _data fills the rows that the slot of the same name fetches
 * one by one.
 */
#include "test_registry.h"

#include "texmath/layout.h"
#include "texmath/math_font.h"
#include "texmath/parser.h"
#include "texmath/symbols.h"
#include "texmath/tex_syntax.h"
#include "texmath/texmath.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryFile>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <cmath>
#include <thread>

using texmath::Formula;

namespace {

// The pixel size tf typesets at. Expectations given in em or mu are turned into pixels with it:
// one em is 20 px and one mu, an eighteenth of it, is about 1.11 px.
constexpr qreal kPx = 20;

// Prefers the font staged in the asset folder that WF_ASSETS_DIR names. The second path is
// returned without looking whether a file is there, so with neither font in place it is loadFont
// that returns false and fails the caller.
QString mathFontPath() {
  const QString staged = qEnvironmentVariable("WF_ASSETS_DIR") + "/assets/fonts/latinmodern-math.otf";
  if (QFile::exists(staged)) return staged;
  return "/usr/share/texmf/fonts/opentype/public/lm-math/latinmodern-math.otf";
}

// Can be called by every class in any order after the first: once a font is loaded, setMathFont
// answers true whatever the path, as fontStaysOnceLoaded checks.
bool loadFont() { return texmath::setMathFont(mathFontPath()); }

// Inline style unless display is true. Tests that need another size than kPx call Formula::typeset
// themselves, many of them at 24 or 40 px, where ink is easier to measure.
Formula tf(const QString& tex, bool display = false) { return Formula::typeset(tex, kPx, display); }

// Paints a formula on white with its baseline at (margin, margin + ascent).
QImage render(const Formula& f, int margin = 4) {
  // Sizes are rounded up and a margin is added on all four sides, so ink that runs a little
  // outside the reported box still lands in the picture. A formula without width gives an image 8
  // px wide at the default margin, not an empty one.
  QImage img(int(std::ceil(f.width())) + 2 * margin, int(std::ceil(f.ascent() + f.descent())) + 2 * margin,
             QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  // paint takes the point where the baseline starts, not the top left corner, hence the added
  // ascent. The ascent isn't rounded, so two formulas with the same ascent fall on the same
  // fraction of a pixel row; the tests that compare whole images need that.
  f.paint(&p, QPointF(margin, margin + f.ascent()), Qt::black);
  return img;
}

// Black that covers a quarter of a white pixel leaves a grey of about 191 and counts as ink; a
// fainter antialiased edge doesn't. Ink rectangles can therefore be a pixel tighter than the
// painted outline.
bool dark(QRgb c) { return qGray(c) < 192; }

// The ink's bounding rectangle within the columns [x0, x1).
QRect inkRect(const QImage& img, int x0 = 0, int x1 = -1) {
  // The default of -1 stands for the right edge of the image. A wider range is harmless, as the
  // loop also clamps both ends to the image.
  if (x1 < 0) x1 = img.width();
  int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = std::max(0, x0); x < std::min(x1, img.width()); ++x) {
      if (!dark(img.pixel(x, y))) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // No dark pixel leaves right at -1. The null rectangle returned then has width 0 and isValid()
  // false, which callers use to tell that nothing was painted.
  if (right < 0) return {};
  // Both corners are inked pixels, so the rectangle includes them: ink from column 4 to column 9
  // gives a width of 6. Its right() and bottom() can be passed to pixel() directly.
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Ink runs along x within the rows [y0, y1): (start, end) of each run of inked columns.
std::vector<std::pair<int, int>> inkColumns(const QImage& img, int y0, int y1, bool thinGaps = true) {
  std::vector<std::pair<int, int>> runs;
  int start = -1;
  // Runs one step past the last column. At x == img.width() the inner loop doesn't start, ink
  // stays false, and a run that touches the right edge is closed; without that step it would be
  // lost.
  for (int x = 0; x <= img.width(); ++x) {
    bool ink = false;
    for (int y = std::max(0, y0); x < img.width() && y < std::min(y1, img.height()); ++y) {
      if (dark(img.pixel(x, y))) {
        ink = true;
        break;
      }
    }
    // With thinGaps, a run that ended at column 7 and ink again at 9 leave one blank column: 9 - 7
    // is 2, so the last run is taken back and goes on from its old start. Ink at 10 would begin a
    // new run. Callers that must keep close neighbours apart, such as a fence and its body, pass
    // false.
    if (ink && start < 0) {
      // A one-column gap inside a glyph's hairlines does not split it.
      if (!runs.empty() && x - runs.back().second <= 2 && thinGaps) {
        start = runs.back().first;
        runs.pop_back();
      } else {
        start = x;
      }
    }
    if (!ink && start >= 0) {
      runs.emplace_back(start, x - 1);
      start = -1;
    }
  }
  return runs;
}

// Ink runs along y: (top, bottom) of each run of inked rows.
std::vector<std::pair<int, int>> inkRows(const QImage& img) {
  std::vector<std::pair<int, int>> runs;
  int start = -1;
  // The extra step at y == img.height() finds no ink and closes a run that reaches the last row.
  // Unlike inkColumns, this has no tolerance for gaps: a single blank row splits two runs, so the
  // two bars of an equals sign count as two.
  for (int y = 0; y <= img.height(); ++y) {
    bool ink = false;
    for (int x = 0; y < img.height() && x < img.width() && !ink; ++x) ink = dark(img.pixel(x, y));
    if (ink && start < 0) start = y;
    if (!ink && start >= 0) {
      runs.emplace_back(start, y - 1);
      start = -1;
    }
  }
  return runs;
}

// The darkest row (or column) of an image: the one with the most ink.
int darkestLine(const QImage& img, bool rows) {
  int best = 0;
  long bestInk = -1;
  // Sums the darkness of each line instead of counting dark pixels, so a line half covered along
  // its length weighs half. Starting from -1 lets the first line win even in a blank image, and of
  // equally dark lines the first is kept.
  for (int i = 0; i < (rows ? img.height() : img.width()); ++i) {
    long ink = 0;
    for (int j = 0; j < (rows ? img.width() : img.height()); ++j)
      ink += 255 - qGray(rows ? img.pixel(j, i) : img.pixel(i, j));
    if (ink > bestInk) {
      bestInk = ink;
      best = i;
    }
  }
  return best;
}

// The height of the first glyph from the left (a delimiter or a radical sign), drawn at 40 px.
int firstGlyphHeight(const QString& tex) {
  const Formula f = Formula::typeset(tex, 40, true);
  const QImage img = render(f);
  // Thin gaps must split here, or a parenthesis one column away from its body would be joined to
  // it. Ink that touches the first glyph in some column, such as a rule that starts at it, is
  // still measured with it.
  const auto runs = inkColumns(img, 0, img.height(), false);
  if (runs.empty()) return 0;
  // inkRect takes an end column that is left out, while a run holds its last inked column, hence
  // the + 1.
  return inkRect(img, runs.front().first, runs.front().second + 1).height();
}

// The laid-out box of a formula, to measure where its glyphs are placed.
texmath::Box layOut(const QString& tex, qreal px, bool display = false) {
  // Goes past Formula and calls the parser and the layout directly, to get at the placed glyphs.
  // The parse result isn't checked for an error, so callers pass TeX that parses. The font must be
  // loaded before, because the pointer from instance() is dereferenced and is null until then.
  const texmath::ParseResult parsed = texmath::parseTex(tex);
  return texmath::layoutFormula(parsed.list, *texmath::MathFont::instance(), px, display);
}

// The ink of one placed glyph of the math font, from its metrics.
QRectF glyphInk(const texmath::PlacedGlyph& g) {
  // Metrics are in font units with y pointing up, while the box has y pointing down, so the top of
  // the ink is the baseline minus yMax. In a font of 1000 units per em, a glyph at 20 px with yMax
  // 700 has its top 700 * 0.02 = 14 px above its baseline. The glyph's own pixelSize is used, as
  // scripts are smaller than the formula.
  const texmath::MathFont* font = texmath::MathFont::instance();
  const texmath::GlyphMetrics m = font->metrics(g.glyph);
  const qreal sc = g.pixelSize / font->unitsPerEm();
  return QRectF(g.x + m.xMin * sc, g.y - m.yMax * sc, (m.xMax - m.xMin) * sc, (m.yMax - m.yMin) * sc);
}

// The glyphs of the math font that draw cp, in the order they are placed.
std::vector<texmath::PlacedGlyph> glyphsOf(const texmath::Box& box, char32_t cp) {
  // Glyph numbers belong to one font, so the FontId test below keeps out a glyph of another font
  // that happens to have the same number. A larger variant of a sign is a glyph of its own and
  // isn't found by the number its character maps to.
  const quint32 glyph = texmath::MathFont::instance()->glyphFor(cp);
  std::vector<texmath::PlacedGlyph> out;
  for (const texmath::PlacedGlyph& g : box.glyphs)
    if (g.font == texmath::FontId::Math && g.glyph == glyph) out.push_back(g);
  return out;
}

// The ink of all the glyphs that draw the characters of `text`.
QRectF inkOf(const texmath::Box& box, const QString& text) {
  // toUcs4 turns a surrogate pair into one character, which the mathematical letters above U+FFFF
  // need. Every occurrence in the box is united, so the characters asked for should appear in one
  // place only. The result stays null when none of them was placed, and callers check for that.
  QRectF all;
  for (const char32_t c : text.toUcs4())
    for (const texmath::PlacedGlyph& g : glyphsOf(box, c)) all = all.isNull() ? glyphInk(g) : all.united(glyphInk(g));
  return all;
}

// How much of each edge of an image's ink is inked, as a fraction of its length (top,
// bottom, left, right), each edge a line one pixel wide.
std::array<qreal, 4> edgeInk(const QImage& img) {
  // The image should hold ink. Without any, the rectangle is null, the loops don't run and each
  // share is 0 divided by 0, which is not a number; moreEnclosuresDrawTheirLines writes such a
  // value as '?' and so fails its comparison.
  const QRect r = inkRect(img);
  std::array<qreal, 4> share{};
  for (int x = r.left(); x <= r.right(); ++x) {
    share[0] += dark(img.pixel(x, r.top()));
    share[1] += dark(img.pixel(x, r.bottom()));
  }
  for (int y = r.top(); y <= r.bottom(); ++y) {
    share[2] += dark(img.pixel(r.left(), y));
    share[3] += dark(img.pixel(r.right(), y));
  }
  share[0] /= r.width();
  share[1] /= r.width();
  share[2] /= r.height();
  share[3] /= r.height();
  return share;
}

}  // namespace

// Runs first: what happens before a usable font is loaded.
class TexmathFontTest : public QObject {
  Q_OBJECT
 private slots:
  // Needs a process in which no font has been loaded yet, and covers the order a program can meet:
  // typesetting without a font, then files that can't be used, then a good one.
  void unusableFilesAreRefused() {
    // Nothing here unloads a font, so once any other class has loaded one the state to test can't
    // be reached again. Skipping inside the function leaves later classes running, which a skip in
    // initTestCase would not.
    if (texmath::MathFont::instance()) QSKIP("the font is already loaded in this process");
    const Formula before = tf("x");
    QVERIFY(!before.ok());
    QVERIFY(!before.error().isEmpty());

    QVERIFY(!texmath::setMathFont("/nonexistent/font.otf"));
    QTemporaryFile junk;
    QVERIFY(junk.open());
    // The file exists and can be read, but its 4096 bytes are no font. The flush that follows
    // matters because setMathFont gets only the name: bytes still in this object's buffer would
    // not be in the file it reads.
    junk.write(QByteArray(4096, 'x'));
    junk.flush();
    QVERIFY(!texmath::setMathFont(junk.fileName()));
    // A refused file must leave no font behind. The load after it then shows that two failures
    // don't block a later success.
    QVERIFY(!texmath::MathFont::instance());

    QVERIFY(loadFont());
    QVERIFY(tf("x").ok());
  }

  // A second call with a path that doesn't exist reports success and changes nothing. The
  // initTestCase of each later class depends on this when it calls loadFont again.
  void fontStaysOnceLoaded() {
    QVERIFY(loadFont());
    QVERIFY(texmath::setMathFont("/nonexistent/font.otf"));  // the loaded font stays
    QVERIFY(tf("x").ok());
  }

  // The font is loaded first, so that the size is the only reason left for the failure. Zero and
  // negative sizes give a formula that is not ok().
  void badSizeIsAnError() {
    QVERIFY(loadFont());
    QVERIFY(!Formula::typeset("x", 0).ok());
    QVERIFY(!Formula::typeset("x", -3).ok());
  }
};

// Compares the size, ink or text of whole formulas with those of their parts or of a close
// variant. Tolerances are in pixels or are shares of the size used, so a change of size in a test
// may need a change of its tolerances.
class TexmathLayoutTest : public QObject {
  Q_OBJECT
 private slots:
  // A missing font has to fail here and not skip: main counts a class that skips in initTestCase
  // as failed, since Qt Test would then run nothing of the classes after it.
  void initTestCase() { QVERIFY(loadFont()); }

  void fractionIsTallerThanItsParts() {
    const Formula a = tf("a"), frac = tf("\\frac{a}{b}");
    QVERIFY(frac.ok());
    QVERIFY(frac.ascent() > a.ascent());
    QVERIFY(frac.descent() > a.descent() + 0.2 * kPx);  // the denominator hangs below
    // Inline, the numerator and denominator are set smaller than the letter alone, so the stack is
    // asked to be 1.5 times the letter's height and not twice.
    QVERIFY(frac.ascent() + frac.descent() > 1.5 * (a.ascent() + a.descent()));
    // In display style the parts keep the full size.
    const Formula display = tf("\\frac{a}{b}", true);
    QVERIFY(display.width() > frac.width());
    QVERIFY(display.ascent() > frac.ascent());
  }

  // The bars of "=" and the minus sign fill whole pixel rows wherever the baseline falls on a
  // plain screen painter: every pixel of the bars' middle column is full ink or none.
  void barsFillWholePixelRows_data() {
    // Two signs, three sizes and four baseline offsets give 24 rows. The offset is the part of a
    // pixel by which the baseline is moved down in addition to the ascent.
    QTest::addColumn<QString>("tex");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<qreal>("fraction");
    for (const char* tex : {"=", "-"})
      for (qreal size : {16.0, 18.0, 21.0})
        for (qreal fraction : {0.0, 0.3, 0.5, 0.8})
          QTest::addRow("%s at %g px, baseline +%g", tex, size, fraction)
              << QString::fromLatin1(tex) << size << fraction;
  }
  void barsFillWholePixelRows() {
    QFETCH(QString, tex);
    QFETCH(qreal, size);
    QFETCH(qreal, fraction);
    const Formula f = Formula::typeset(tex, size);
    QVERIFY(f.ok());
    QImage img(int(std::ceil(f.width())) + 8, int(std::ceil(f.ascent() + f.descent())) + 8, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      // The painter lives in its own block so that it has finished with the image before the
      // pixels are read. Antialiasing is on because without it an edge inside a pixel row could
      // not show up as grey, and grey rows are what the test looks for.
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);
      // The x of 4.25 also starts the formula off the pixel grid. The ascent has a fraction of its
      // own, so the real position of the baseline within its row is that fraction plus the one
      // from the row of test data.
      f.paint(&p, QPointF(4.25, 4 + f.ascent() + fraction), Qt::black);
    }
    const QRect ink = inkRect(img);
    QVERIFY(ink.isValid());
    // The middle column crosses the bars far from their ends, where a side edge could be grey
    // without anything being wrong with the rows.
    const int x = ink.center().x();
    int inked = 0;
    for (int y = 0; y < img.height(); ++y) {
      const int gray = qGray(img.pixel(x, y));
      QVERIFY2(gray < 40 || gray > 215, qPrintable(QString("row %1 is grey (%2)").arg(y).arg(gray)));
      if (gray < 40) ++inked;
    }
    QCOMPARE(inked > 0, true);
    // "=" keeps two bars apart, the minus sign one.
    int bars = 0;
    // Counts the rows where ink begins. prev starts at white and takes the grey of the row just
    // checked before y moves on: greys of 255, 0, 0, 255, 0, 255 count at the second and the fifth
    // row, which makes two bars, however thick each one is.
    for (int y = 0, prev = 255; y < img.height(); prev = qGray(img.pixel(x, y)), ++y)
      if (qGray(img.pixel(x, y)) < 40 && prev >= 40) ++bars;
    QCOMPARE(bars, tex == "=" ? 2 : 1);
  }

  void nestedFractionsShrink() {
    // Both are in display style. The last check sets the nested fraction inline instead, where its
    // letters go down two levels, and asks that it be hardly wider than the plain display
    // fraction.
    const Formula one = tf("\\frac{x}{y}", true), two = tf("\\frac{\\frac{x}{y}}{z}", true);
    QVERIFY(two.ascent() > one.ascent());
    // The inner fraction is set in a smaller style than the outer one.
    QVERIFY(tf("\\frac{\\frac{x}{y}}{z}").width() < 1.1 * one.width());
  }

  void scriptsShrinkAndMove() {
    const Formula x = tf("x"), two = tf("2");
    const Formula sup = tf("x^{2}"), sub = tf("x_{2}"), both = tf("x_{2}^{2}");
    // What the exponent adds is found as a difference of widths, so the letter itself cancels out.
    // A full-size 2 gives the upper limit: a script drawn at the size of the text would exceed
    // 0.85 of it.
    const qreal scriptWidth = sup.width() - x.width();
    QVERIFY(scriptWidth > 0);
    QVERIFY(scriptWidth < 0.85 * two.width());
    QVERIFY(sup.ascent() > x.ascent());
    QVERIFY(sub.descent() > x.descent());
    // Two scripts on one letter may be pushed apart to keep clear of each other but not pulled in,
    // so the pair reaches at least as far up and down as each script alone. The 0.01 allows for
    // rounding.
    QVERIFY(both.ascent() >= sup.ascent() - 0.01);
    QVERIFY(both.descent() >= sub.descent() - 0.01);
    // Second-level scripts are smaller still.
    const qreal secondLevel = tf("x^{2^{2}}").width() - sup.width();
    // The inner 2 is the exponent of an exponent. It must still take room, but less than the first
    // exponent did.
    QVERIFY(secondLevel > 0);
    QVERIFY(secondLevel < scriptWidth);
  }

  // A second-level script (an exponent's fraction, 8^{2/3}) keeps at least 12 px at the usual
  // sizes, where the scale-down constants alone would draw it at half the text's size.
  void scriptsKeepALegibleSize() {
    // The width that the second exponent adds. The formula without it is typeset at the same size,
    // so the letter and the first exponent cancel and only the size of the last digit is left to
    // compare.
    const auto second = [](qreal px) {
      return Formula::typeset("x^{2^{2}}", px).width() - Formula::typeset("x^{2}", px).width();
    };
    // 16 and 19 px both draw it at the 12 px floor; 24 px (12 by the constants) too.
    QVERIFY(std::abs(second(16) - second(19)) < 0.2);  // unfloored they differ by 1.5
    QVERIFY(std::abs(second(24) - second(19)) < 0.2);
    // At half size a 30 px formula gives 15 px, above the 12 px floor, while 19 px would give 9.5
    // and is raised to 12. The next check goes the other way: a 10 px formula is itself below the
    // floor, so its digit stays smaller than the 12 px one of the 16 px formula.
    QVERIFY(second(30) > second(19) + 0.5);  // above the floor the constants rule again
    QVERIFY(second(10) < second(16) - 0.5);  // a formula smaller than the floor keeps its size
    // The second-level digit at the floor is as wide as a 12 px digit, not an 8 px one.
    QVERIFY(second(16) > Formula::typeset("2", 11).width());
    // The exponent's fraction of 8^{2/3} stands more than 8 px above the 8.
    QVERIFY(Formula::typeset("8^{\\frac{2}{3}}", 19).ascent() - Formula::typeset("8", 19).ascent() > 8);
  }

  void scriptsOnAnEmptyBase() {
    const Formula nuclide = tf("{}_{92}^{238}U"), u = tf("U");
    QVERIFY(nuclide.ok());
    QVERIFY(nuclide.width() > u.width());
    QVERIFY(nuclide.ascent() > u.ascent());
    // The visible text gives the subscript before the superscript. That doesn't depend on the
    // order in the source: the row "script on a script base" of TexmathInputTest writes the
    // superscript first and still reads the subscript first.
    QCOMPARE(nuclide.visibleText(), QString("92238U"));
  }

  void leftRightGrowsWithItsContent() {
    // Each content is a level of fractions taller than the one before, so each parenthesis has to
    // be strictly taller than the last. At 40 px the final check asks for more than 120 px.
    const QStringList contents = {"x", "\\frac{a}{b}", "\\frac{\\frac{a}{b}}{\\frac{c}{d}}",
                                  "\\frac{\\frac{\\frac{a}{b}}{c}}{\\frac{d}{\\frac{e}{f}}}"};
    int previous = 0;
    for (const QString& content : contents) {
      const QString tex = "\\left(" + content + "\\right)";
      const Formula f = Formula::typeset(tex, 40, true);
      QVERIFY2(f.ok(), qPrintable(f.error()));
      const int paren = firstGlyphHeight(tex);
      const int all = inkRect(render(f)).height();
      QVERIFY2(paren > previous, qPrintable(content));
      // all is the height of the whole picture's ink, fence and content together. A parenthesis
      // that stopped growing would fall behind the content and drop under 0.85 of it.
      QVERIFY2(paren >= 0.85 * all, qPrintable(content));
      previous = paren;
    }
    QVERIFY(previous > 3 * 40);  // the tallest needs an assembled parenthesis
  }

  void middleGrowsWithTheFence() {
    // \left. draws nothing, so the runs from the left are the fraction, the bar and the x, and the
    // bar is the second. Fewer than three runs means the bar could not be told apart; the 0
    // returned then fails the check that plain is above zero.
    const auto barHeight = [](const QString& tex) {
      const Formula f = Formula::typeset(tex, 40, true);
      const QImage img = render(f);
      const auto runs = inkColumns(img, 0, img.height(), false);
      return runs.size() < 3 ? 0 : inkRect(img, runs[1].first, runs[1].second + 1).height();
    };
    const int plain = barHeight("\\left.\\frac{\\frac{a}{b}}{\\frac{c}{d}}|x\\right.");
    const int middle = barHeight("\\left.\\frac{\\frac{a}{b}}{\\frac{c}{d}}\\middle|x\\right.");
    QVERIFY(plain > 0);
    QVERIFY2(middle > 2 * plain, qPrintable(QString("%1 vs %2").arg(middle).arg(plain)));
  }

  void alphabetsDrawTheirOwnLetters_data() {
    // cp is the code point whose glyph the command should pick. Bold small letters, for instance,
    // count on from U+1D41A for a, and v is 21 places further, at U+1D42F.
    QTest::addColumn<QString>("tex");
    QTest::addColumn<uint>("cp");
    QTest::newRow("bold") << "\\mathbf{v}" << 0x1D42Fu;
    QTest::newRow("bold digit") << "\\mathbf{2}" << 0x1D7D0u;
    // Unicode leaves places empty in these alphabets where a letter already had a code elsewhere.
    // Counting from double-struck A at U+1D538, R would be 17 places on at U+1D549, but that place
    // is unassigned and the letter is U+211D. An offset from A alone would therefore pick nothing
    // useful for R.
    QTest::newRow("double-struck R is a hole") << "\\mathbb{R}" << 0x211Du;
    QTest::newRow("double-struck A") << "\\mathbb{A}" << 0x1D538u;
    QTest::newRow("script L is a hole") << "\\mathcal{L}" << 0x2112u;
    QTest::newRow("fraktur g") << "\\mathfrak{g}" << 0x1D524u;
    QTest::newRow("sans A") << "\\mathsf{A}" << 0x1D5A0u;
    QTest::newRow("mono x") << "\\mathtt{x}" << 0x1D6A1u;
    QTest::newRow("bold italic F") << "\\boldsymbol{F}" << 0x1D46Du;
    QTest::newRow("italic d") << "d" << 0x1D451u;
    QTest::newRow("bold script L") << "\\mathbfcal{L}" << 0x1D4DBu;
    QTest::newRow("bold fraktur g") << "\\mathbffrak{g}" << 0x1D58Cu;
    QTest::newRow("bold sans A") << "\\mathbfsf{A}" << 0x1D5D4u;
    QTest::newRow("bold sans digit") << "\\mathbfsf{7}" << 0x1D7F3u;
    QTest::newRow("sans italic x") << "\\mathsfit{x}" << 0x1D639u;
    QTest::newRow("sans bold italic x") << "\\mathbfsfit{x}" << 0x1D66Du;
  }

  void alphabetsDrawTheirOwnLetters() {
    QFETCH(QString, tex);
    QFETCH(uint, cp);
    // The same glyph as the character typed directly (which math mode leaves alone).
    const char32_t c = cp;
    // fromUcs4 makes the surrogate pair that a code above U+FFFF needs in a QString. The two
    // pictures are then compared pixel by pixel, size included, so a right glyph with a different
    // advance or height would fail as well.
    const QImage want = render(tf(QString::fromUcs4(&c, 1)));
    const QImage got = render(tf(tex));
    QVERIFY2(tf(tex).ok(), qPrintable(tf(tex).error()));
    QCOMPARE(got, want);
  }

  void accentsSitAboveTheirBase() {
    // The accent adds ink above the letter and none beside or below it.
    const QImage plain = render(Formula::typeset("x", 40, true));
    const QImage hat = render(Formula::typeset("\\hat{x}", 40, true));
    // The letter is the same in both pictures, so any ink the second has beyond the first comes
    // from the accent. More than 4 px of extra height at 40 px shows that the accent stands clear
    // above the letter.
    const QRect p = inkRect(plain), h = inkRect(hat);
    QVERIFY2(h.height() > p.height() + 4, qPrintable(QString("%1 vs %2").arg(h.height()).arg(p.height())));
    QCOMPARE(h.bottom() - h.top() - (p.bottom() - p.top()) > 0, true);
    QVERIFY(Formula::typeset("\\hat{x}", 40, true).width() < 1.3 * Formula::typeset("x", 40, true).width());
    // A wide hat spans three letters; a narrow one does not.
    const QImage wide = render(Formula::typeset("\\widehat{xyz}", 40, true));
    const QImage narrow = render(Formula::typeset("\\hat{xyz}", 40, true));
    // Measures how far ink spreads in the top three rows, where only the peak of the mark is. A
    // hat stretched over three letters is flatter than a narrow one, so the same three rows cut a
    // wider piece of it.
    const auto topRun = [](const QImage& img) {
      const QRect all = inkRect(img);
      const auto runs = inkColumns(img, all.top(), all.top() + 3, false);
      return runs.empty() ? 0 : runs.back().second - runs.front().first;
    };
    QVERIFY2(topRun(wide) > 2 * topRun(narrow), qPrintable(QString("%1 vs %2").arg(topRun(wide)).arg(topRun(narrow))));
  }

  void bracesSpanTheirBodyWithTheLabelOutside() {
    const Formula body = Formula::typeset("a+b+c+d", 40, true);
    const Formula under = Formula::typeset("\\underbrace{a+b+c+d}_{n}", 40, true);
    QVERIFY2(under.ok(), qPrintable(under.error()));
    // The brace and its label hang below the letters, at least 20 px at a size of 40. The ascent
    // must equal that of the plain body, since nothing has been put above it.
    QVERIFY(under.descent() > body.descent() + 20);
    QCOMPARE(under.ascent(), body.ascent());
    const QImage img = render(under);
    const QRect all = inkRect(img);
    // Below the letters, the brace runs nearly the whole width.
    const int braceRow = int(4 + under.ascent() + body.descent()) + 6;
    // braceRow is the render margin of 4, plus the ascent down to the baseline, plus the body's
    // descent to the foot of the letters, plus 6 px into the brace. With an ascent of 27.3 and a
    // descent of 3.1 that is int(34.4) + 6 = 40. Ten rows are read, so that both arms are met
    // although they curve.
    const auto runs = inkColumns(img, braceRow, braceRow + 10);
    QVERIFY(!runs.empty());
    QVERIFY(runs.back().second - runs.front().first > 0.8 * all.width());
    const Formula over = Formula::typeset("\\overbrace{a+b}^{m}", 40, true);
    QVERIFY(over.ascent() > Formula::typeset("a+b", 40, true).ascent() + 20);
  }

  // A mark stretched from parts (an arrow, a brace, a tall parenthesis) is one unbroken line:
  // along its darkest row (column) no pixel between its ends is near white, wherever it lands.
  void stretchedMarksAreUnbroken_data() {
    QTest::addColumn<QString>("tex");
    QTest::addColumn<bool>("upright");
    QTest::addColumn<bool>("tip");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<qreal>("fraction");
    // Seven marks, three sizes and two offsets give 42 rows. upright chooses whether the mark is
    // followed along a column or a row; \hspace makes bodies of a set width without any ink of
    // their own.
    const struct {
      const char* name;
      const char* tex;
      bool upright, tip;  // tip: a brace's arms meet in its middle, leaving a notch
    } marks[] = {
        {"arrow over AB", "\\overrightarrow{AB}", false, false},
        {"arrow over a long body", "\\overleftarrow{\\hspace{9em}}", false, false},
        {"300 px underbrace", "\\underbrace{\\hspace{15.8em}}", false, true},
        {"overbrace", "\\overbrace{\\hspace{6em}}", false, true},
        {"arrow under text", "\\xrightarrow{\\hspace{7em}}", false, false},
        {"double arrow", "\\xRightarrow{\\hspace{7em}}", false, false},
        {"tall parenthesis", "\\left(\\frac{\\frac{\\frac{a}{b}}{c}}{\\frac{d}{\\frac{e}{f}}}\\right.", true, false},
    };
    for (const auto& m : marks)
      for (qreal size : {14.0, 19.0, 32.0})
        for (qreal fraction : {0.0, 0.4})
          QTest::addRow("%s at %g px, +%g", m.name, size, fraction)
              << QString::fromLatin1(m.tex) << m.upright << m.tip << size << fraction;
  }
  void stretchedMarksAreUnbroken() {
    QFETCH(QString, tex);
    QFETCH(bool, upright);
    QFETCH(bool, tip);
    QFETCH(qreal, size);
    QFETCH(qreal, fraction);
    const Formula f = Formula::typeset(tex, size, true);
    QVERIFY2(f.ok(), qPrintable(f.error()));
    QImage img(int(std::ceil(f.width())) + 8, int(std::ceil(f.ascent() + f.descent())) + 8, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QPainter p(&img);
      f.paint(&p, QPointF(4 + fraction, 4 + f.ascent() + fraction), Qt::black);
    }
    // Cuts the picture after its first run of columns, which is the parenthesis. The fraction
    // beside it has rules and letters of its own, and one of its columns could otherwise be taken
    // for the darkest.
    if (upright) img = img.copy(0, 0, inkColumns(img, 0, img.height(), false).front().second + 1, img.height());
    const int line = darkestLine(img, !upright);
    // Reads the grey at position i along the chosen line, downwards for an upright mark and across
    // for the others, so that the loops below serve both directions.
    const auto at = [&](int i) { return qGray(upright ? img.pixel(line, i) : img.pixel(i, line)); };
    const int length = upright ? img.height() : img.width();
    int first = -1, last = -1;
    for (int i = 0; i < length; ++i) {
      // The ends of the mark are where the line is at least about half inked. Between them a
      // weaker rule holds, a grey below 200, so a joint may be lighter than the rest but not
      // nearly white.
      if (at(i) >= 128) continue;
      if (first < 0) first = i;
      last = i;
    }
    QVERIFY(first >= 0);
    // Makes sure that the darkest line really runs along the mark. At 14 px a sideways mark must
    // be longer than 12.6 px and an upright one longer than 16.8; a line through some small piece
    // of ink would pass the test for gaps too easily.
    QVERIFY2(last - first > (upright ? 1.2 : 0.9) * size, qPrintable(QString("only %1 px long").arg(last - first)));
    const qreal middle = (first + last) / 2.0;
    for (int i = first; i <= last; ++i) {
      // A brace's two arms meet in a point that leaves the row of the arms, so half an em on each
      // side of the middle is left out: 7 px each way at 14 px.
      if (tip && std::abs(i - middle) < 0.5 * size) continue;
      QVERIFY2(at(i) < 200,
               qPrintable(QString("pale at %1 of %2..%3 (grey %4)").arg(i).arg(first).arg(last).arg(at(i))));
    }
  }

  // A formula repainted where it stood gives the same picture, whatever was painted between: its
  // outlines and joined assemblies are kept, and kept ones must match what a first paint draws.
  void repaintsAreTheSameWhateverWasPaintedBetween_data() {
    QTest::addColumn<QString>("tex");
    QTest::newRow("arrow over AB") << "\\overrightarrow{AB}";
    QTest::newRow("underbrace") << "\\underbrace{1+2+3+4+5+6+7}_{7\\text{ terms}}=28";
    QTest::newRow("bars and fraction") << "x = \\frac{-b \\pm \\sqrt{b^2-4ac}}{2a}";
    QTest::newRow("tall fence") << "\\left(\\frac{\\frac{a}{b}}{\\frac{c}{d}}\\right)";
  }
  void repaintsAreTheSameWhateverWasPaintedBetween() {
    QFETCH(QString, tex);
    // A size no other test paints at, so the first paint is the first of its glyphs.
    static qreal size = 23.3;
    // The size is static and grows by 0.1 for each row, so the rows run at about 23.4, 23.5, 23.6
    // and 23.7 px. Sharing one size would let glyphs kept from an earlier row take part in what
    // should be a first paint.
    size += 0.1;
    const Formula f = Formula::typeset(tex, size, true);
    QVERIFY2(f.ok(), qPrintable(f.error()));
    const QImage first = render(f);
    // Each round paints another formula of the same size and then f itself at a different fraction
    // of a pixel. A kept outline that depended on the position or on the neighbour it was first
    // drawn with would then change the second render.
    for (const char* other : {"\\overleftarrow{ABC}+\\overbrace{xyz}", "\\int_0^1 x^2\\,dx = \\frac{1}{3}", "a=b-c"}) {
      const Formula o = Formula::typeset(QString::fromLatin1(other), size, true);
      QImage elsewhere(400, 120, QImage::Format_RGB32);
      elsewhere.fill(Qt::white);
      QPainter p(&elsewhere);
      o.paint(&p, QPointF(7.3, 60.6), Qt::black);
      f.paint(&p, QPointF(150.2, 40.1), Qt::black);
    }
    QCOMPARE(render(f), first);
  }

  // Text over (under) an arrow or an equals sign stands above (below) it, centred; an arrow
  // grows to the text's width, an equals sign keeps its own.
  void textStacksOnOperators_data() {
    // bare is the operator without text, as the measure for its own width and spacing. over tells
    // on which side the text stands, and stretches whether the operator has to grow to the text.
    QTest::addColumn<QString>("tex");
    QTest::addColumn<QString>("bare");
    QTest::addColumn<bool>("over");
    QTest::addColumn<bool>("stretches");
    QTest::newRow("heat over an arrow") << "\\xrightarrow{\\text{heat}}"
                                        << "\\rightarrow" << true << true;
    QTest::newRow("text under an arrow") << "\\xrightarrow[\\text{catalyst}]{}"
                                         << "\\rightarrow" << false << true;
    QTest::newRow("over an equilibrium") << "\\xrightleftharpoons{\\text{warm}}"
                                         << "\\rightleftharpoons" << true << true;
    QTest::newRow("over a left arrow") << "\\xleftarrow{n\\to\\infty}"
                                       << "\\leftarrow" << true << true;
    QTest::newRow("def over equals") << "\\overset{\\text{def}}{=}"
                                     << "=" << true << false;
    QTest::newRow("stackrel") << "\\stackrel{?}{=}"
                              << "=" << true << false;
    QTest::newRow("under an identity") << "\\underset{\\text{mod }5}{\\equiv}"
                                       << "\\equiv" << false << false;
  }
  void textStacksOnOperators() {
    QFETCH(QString, tex);
    QFETCH(QString, bare);
    QFETCH(bool, over);
    QFETCH(bool, stretches);
    const Formula f = Formula::typeset(tex, 19, true);
    QVERIFY2(f.ok(), qPrintable(f.error()));
    const QImage img = render(f);
    // The bands of ink from top to bottom: the text, then the operator (or the other way).
    const auto bands = inkRows(img);
    QVERIFY2(bands.size() >= 2, "the text and the operator share rows");
    // Only the outermost band is taken as the text. The rest of the picture is left to the
    // operator, because an operator such as the equals sign is made of several bands itself.
    const auto textRows = over ? bands.front() : bands.back();
    const QRect text = inkRect(img.copy(0, textRows.first, img.width(), textRows.second - textRows.first + 1));
    // Both crops keep the full width of the image, so their x values can be compared with each
    // other directly. Only y starts anew in each crop, and it isn't used.
    const QRect op = inkRect(over ? img.copy(0, textRows.second + 1, img.width(), img.height() - textRows.second - 1)
                                  : img.copy(0, 0, img.width(), textRows.first));
    QVERIFY(text.isValid() && op.isValid());
    // left plus right is twice the centre, so a difference of 3 means the centres lie at most 1.5
    // px apart. Comparing the doubled values avoids halves.
    QVERIFY2(std::abs((text.left() + text.right()) - (op.left() + op.right())) <= 3, "not centred");
    // The operator's own ink, drawn alone, at its natural width.
    const int natural = inkRect(render(Formula::typeset(bare, 19, true))).width();
    // An arrow must reach at least as far as its text on both sides. An equals or identity sign
    // must keep the width it has when drawn alone, give or take one pixel.
    if (stretches) {
      QVERIFY2(
          op.left() <= text.left() && op.right() >= text.right(),
          qPrintable(
              QString("arrow %1..%2, text %3..%4").arg(op.left()).arg(op.right()).arg(text.left()).arg(text.right())));
    } else {
      QVERIFY2(std::abs(op.width() - natural) <= 1, qPrintable(QString("%1 vs %2").arg(op.width()).arg(natural)));
    }
    // Set as a superscript instead, the text would stand beside the operator: it shares its rows.
    const Formula beside = Formula::typeset(bare + (over ? "^{\\text{heat}}" : "_{\\text{heat}}"), 19, true);
    // This guards the method itself: text set as an ordinary script overlaps the operator's rows,
    // so it adds no band of ink. The count of bands can thus tell a stack from a script.
    QVERIFY(inkRows(render(beside)).size() <= inkRows(render(Formula::typeset(bare, 19, true))).size());
    // Its class is the operator's: a relation keeps its spacing.
    const qreal spaced = Formula::typeset("a " + tex + " b", 19, true).width() - f.width();
    // Subtracting the operator's own width leaves the two letters and the space around the
    // operator. That must be the same with and without the text, although an arrow itself has
    // become wider.
    QVERIFY(std::abs(spaced - (Formula::typeset("a " + bare + " b", 19, true).width() -
                               Formula::typeset(bare, 19, true).width())) < 0.01);
  }

  // \boxed draws four sides around its body with room inside; strikes cross the body; a circle
  // runs around it, missing the corners of its box.
  void enclosuresDrawTheirLines() {
    const auto ink = [](const QString& tex) { return render(Formula::typeset(tex, 24, true), 6); };
    const QImage boxed = ink("\\boxed{x+1}");
    const QRect frame = inkRect(boxed);
    // A row is full when its ink is one run from side to side. An unbroken run over the whole
    // frame has last minus first equal to width - 1, so the limit of width - 2 lets one pixel be
    // missing at the corners.
    const auto fullRow = [&](int y) {
      return inkColumns(boxed, y, y + 1).size() == 1 &&
             inkColumns(boxed, y, y + 1)[0].second - inkColumns(boxed, y, y + 1)[0].first >= frame.width() - 2;
    };
    QVERIFY(fullRow(frame.top()));
    QVERIFY(fullRow(frame.bottom()));
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
      QVERIFY2(dark(boxed.pixel(frame.left(), y)) && dark(boxed.pixel(frame.right(), y)),
               qPrintable(QString("side open at %1").arg(y)));
    }
    // Room between the frame and the letters.
    const QRect inside = inkRect(boxed.copy(frame.adjusted(2, 2, -2, -2)));
    // The crop begins 2 px inside the frame and inkRect counts from the crop, so at least two more
    // blank columns and rows must lie between the crop's edge and the letters. A frame line
    // thicker than 2 px would show up here as ink at 0.
    QVERIFY(inside.left() >= 2 && inside.top() >= 2);
    const Formula body = Formula::typeset("x+1", 24, true), box = Formula::typeset("\\boxed{x+1}", 24, true);
    QVERIFY(box.width() > body.width() + 8);
    QVERIFY(box.ascent() > body.ascent() + 4 && box.descent() > body.descent() + 4);
    QCOMPARE(box.visibleText(), QString("x+1"));

    // An upward strike darkens the body's bottom-left and top-right corners, a downward one the
    // others; both, all four.
    const auto corners = [&](const QString& tex) {
      // The result is four digits in the order top left, top right, bottom left, bottom right,
      // each 1 when there is ink at that corner of the ink's rectangle. A rising strike from the
      // bottom left to the top right reads "0110".
      const QImage img = ink(tex);
      const QRect r = inkRect(img);
      // Looks at the nine pixels around a corner, because the end of a slanting line may be
      // antialiased away at the corner itself. The clamp keeps the search inside the image.
      const auto near = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (dark(img.pixel(std::clamp(x + dx, 0, img.width() - 1), std::clamp(y + dy, 0, img.height() - 1))))
              return true;
        return false;
      };
      return QString("%1%2%3%4")
          .arg(near(r.left(), r.top()))
          .arg(near(r.right(), r.top()))
          .arg(near(r.left(), r.bottom()))
          .arg(near(r.right(), r.bottom()));
    };
    // Over a box as wide as tall (an empty space), so the corners are the strike's ends.
    QCOMPARE(corners("\\cancel{\\phantom{M}}"), QString("0110"));
    // The falling strike touches top left and bottom right. The cross touches all four corners,
    // and the circle none, since it bends away from the corners of the rectangle around it.
    QCOMPARE(corners("\\bcancel{\\phantom{M}}"), QString("1001"));
    QCOMPARE(corners("\\xcancel{\\phantom{M}}"), QString("1111"));
    QCOMPARE(corners("\\enclose{circle}{\\phantom{M}}"), QString("0000"));
    // The circle runs round: ink above, below and beside the middle.
    const QImage circle = ink("\\enclose{circle}{\\phantom{M}}");
    const QRect c = inkRect(circle);
    // An even size has no middle pixel, and the top of a curve may be faint in the outermost row,
    // so the next row inwards is accepted too. The other three sides are treated in the same way.
    QVERIFY(dark(circle.pixel(c.center().x(), c.top())) || dark(circle.pixel(c.center().x(), c.top() + 1)));
    QVERIFY(dark(circle.pixel(c.center().x(), c.bottom())) || dark(circle.pixel(c.center().x(), c.bottom() - 1)));
    QVERIFY(dark(circle.pixel(c.left(), c.center().y())) || dark(circle.pixel(c.left() + 1, c.center().y())));
    // A horizontal strike crosses the whole body at its middle; it adds no room.
    const QImage struck = ink("\\enclose{horizontalstrike}{\\phantom{MM}}");
    // The body is a phantom and has no ink, so whatever is found is the strike. One run almost as
    // long as two M's are wide shows that it crosses the whole body; the comparison after it shows
    // that the enclosure adds no width.
    const auto struckRuns = inkColumns(struck, 0, struck.height());
    QCOMPARE(struckRuns.size(), std::size_t(1));
    QVERIFY(struckRuns[0].second - struckRuns[0].first >= Formula::typeset("MM", 24, true).width() - 2);
    QCOMPARE(Formula::typeset("\\enclose{horizontalstrike}{MM}", 24, true).width(),
             Formula::typeset("MM", 24, true).width());
    // Names it does not draw draw nothing; its attributes are read over.
    QCOMPARE(ink("\\enclose{phasorangle}[mathcolor=red]{x}"), ink("x"));
  }

  // MathML's other notations: a long division's bracket and line, a radical sign, the lines of
  // the actuarial and Arabic factorial marks, an arrow across the body.
  void moreEnclosuresDrawTheirLines_data() {
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QString>("edges");  // which edges of the ink are inked: top, bottom, left, right
    QTest::newRow("actuarial: top and right") << "actuarial"
                                              << "1001";
    QTest::newRow("madruwb: bottom and right") << "madruwb"
                                               << "0101";
    QTest::newRow("long division: the line on top, the bracket left") << "longdiv"
                                                                      << "1000";
  }
  void moreEnclosuresDrawTheirLines() {
    QFETCH(QString, notation);
    QFETCH(QString, edges);
    const QImage img = render(Formula::typeset("\\enclose{" + notation + "}{\\phantom{MM}}", 24, true), 6);
    const std::array<qreal, 4> share = edgeInk(img);
    QString got;
    // A share above 0.8 counts as an inked edge and one below 0.3 as a bare one. Anything between
    // becomes '?', which matches no expected string, so a half-drawn line fails both ways. The
    // long division's bracket is curved and touches the left edge only in part, which is why that
    // row expects a 0 there.
    for (const qreal v : share) got += v > 0.8 ? '1' : v < 0.3 ? '0' : '?';
    QCOMPARE(got, edges);
  }

  void longDivisionBracketsItsBody() {
    const Formula f = Formula::typeset("\\enclose{longdiv}{\\phantom{MM}}", 24, true);
    const QImage img = render(f, 6);
    const QRect r = inkRect(img);
    // The bracket bulges right at mid height, left of the body; nothing else is at that height.
    const auto middle = inkColumns(img, r.center().y(), r.center().y() + 1);
    QCOMPARE(middle.size(), std::size_t(1));
    // The bracket's ink at mid height must lie in the left 30 percent of the picture, yet not at
    // its left edge: a curve that bulges to the right has only its ends there.
    QVERIFY(middle[0].second < r.left() + 0.3 * r.width());
    QVERIFY(middle[0].first > r.left());
    // The bracket reaches down to the padded body's bottom.
    QVERIFY(!inkColumns(img, r.bottom() - 1, r.bottom() + 1).empty());
    QVERIFY(f.width() > Formula::typeset("MM", 24, true).width() + 8);
    // A phantom has no text and the notation adds none, so the visible text is empty although
    // lines are painted.
    QCOMPARE(f.visibleText(), QString());
  }

  void radicalNotationIsARadical() {
    // Compared pixel by pixel, which holds only if the notation takes the same path to the screen
    // as \sqrt, with the same sign, rule and gaps.
    QCOMPARE(render(Formula::typeset("\\enclose{radical}{x+1}", 24, true)),
             render(Formula::typeset("\\sqrt{x+1}", 24, true)));
    // Inside a box, with room around it.
    const Formula boxed = Formula::typeset("\\enclose{box,radical}{x+1}", 24, true);
    // The box must be more than 8 px wider than the radical alone, so both notations of the list
    // are applied and the frame goes around the radical instead of touching it.
    QVERIFY(boxed.width() > Formula::typeset("\\sqrt{x+1}", 24, true).width() + 8);
  }

  void upDiagonalArrowPointsOut() {
    const Formula arrow = Formula::typeset("\\enclose{updiagonalarrow}{\\phantom{M}}", 24, true);
    const Formula strike = Formula::typeset("\\cancel{\\phantom{M}}", 24, true);
    // It runs past the body's top right corner, where its head is.
    QVERIFY(arrow.width() > strike.width() + 2);
    // \cancel draws the same diagonal without a head, so the additional width and ascent are those
    // of the arrow's tip beyond the corner.
    QVERIFY(arrow.ascent() > strike.ascent() + 2);
    const QImage img = render(arrow, 6);
    const QRect r = inkRect(img);
    // Its tail at the bottom left, its head's ink in the top right quarter, none top left.
    QVERIFY(!inkColumns(img, r.bottom() - 1, r.bottom() + 1).empty());
    // The last two inked rows hold the tail, which has to begin within 2 px of the left edge. In
    // the top three rows all ink must start right of the centre; an arrow that pointed the other
    // way would fail both.
    QVERIFY(inkColumns(img, r.bottom() - 1, r.bottom() + 1).front().first <= r.left() + 2);
    const auto top = inkColumns(img, r.top(), r.top() + 3);
    QVERIFY(!top.empty());
    QVERIFY(top.front().first > r.center().x());
  }

  // The size commands scale what follows them to the end of the group.
  void sizeCommandsScaleTheirContent_data() {
    // factor is the size relative to the surrounding text. At the 40 px used by the test, \tiny
    // gives 20 px and \Huge about 99.6 px.
    QTest::addColumn<QString>("command");
    QTest::addColumn<qreal>("factor");
    QTest::newRow("tiny") << "tiny" << 0.5;
    QTest::newRow("footnotesize") << "footnotesize" << 0.85;
    QTest::newRow("large") << "large" << 1.2;
    QTest::newRow("huge") << "huge" << 2.07;
    QTest::newRow("Huge") << "Huge" << 2.49;
  }
  void sizeCommandsScaleTheirContent() {
    QFETCH(QString, command);
    QFETCH(qreal, factor);
    const Formula plain = Formula::typeset("xy", 40), sized = Formula::typeset("{\\" + command + " xy}", 40);
    QVERIFY2(sized.ok(), qPrintable(sized.error()));
    // The tolerance is a share of the plain width, not of the scaled one, so it is the same number
    // of pixels for \tiny as for \Huge.
    QVERIFY2(std::abs(sized.width() - factor * plain.width()) < 0.02 * plain.width(),
             qPrintable(QString("%1 vs %2").arg(sized.width()).arg(factor * plain.width())));
    QVERIFY(std::abs(sized.ascent() - factor * plain.ascent()) < 0.05 * plain.ascent());
    // Only to the end of its group.
    const Formula after = Formula::typeset("{\\" + command + " xy}xy", 40);
    // Behind the closing brace the letters are back at full size, so the whole is the scaled part
    // plus one plain xy. If the command went on past its group, the difference would be the scaled
    // width instead.
    QVERIFY(std::abs(after.width() - sized.width() - plain.width()) < 0.5);
  }

  void arrayPaddingAndItsRemoval_data() {
    // A column has half an em of room on each side, one em together. @{} at an end takes that side
    // away, and spaces around or inside it don't matter.
    QTest::addColumn<QString>("spec");
    QTest::addColumn<qreal>("padding");  // in em, both sides together
    QTest::newRow("padded") << "l" << 1.0;
    QTest::newRow("bare on the left") << "@{}l" << 0.5;
    QTest::newRow("bare on the right") << "l@{}" << 0.5;
    QTest::newRow("bare") << "@{}l@{}" << 0.0;
    QTest::newRow("bare with spaces") << " @{ } l @{} " << 0.0;
  }
  void arrayPaddingAndItsRemoval() {
    QFETCH(QString, spec);
    QFETCH(qreal, padding);
    const Formula f = tf("\\begin{array}{" + spec + "}x\\end{array}");
    QVERIFY2(f.ok(), qPrintable(f.error()));
    // Takes the letter off the array's width and compares the rest with the room expected: 20 px
    // for "l", 10 px with one side removed, 0 with both.
    QVERIFY(std::abs(f.width() - tf("x").width() - padding * kPx) < 0.01);
  }

  void negativeSpacesGoBack_data() {
    QTest::addColumn<QString>("space");
    QTest::addColumn<qreal>("em");
    // At 20 px this is 4 px back. The thin space of the next row is a sixth of an em, or 3 mu,
    // which makes about 3.33 px.
    QTest::newRow("hspace") << "\\hspace{-0.2em}" << -0.2;
    QTest::newRow("negative thin space") << "\\!" << -1 / 6.0;
  }
  void negativeSpacesGoBack() {
    QFETCH(QString, space);
    QFETCH(qreal, em);
    QVERIFY(std::abs(tf("a" + space + "b").width() - tf("ab").width() - em * kPx) < 0.01);
  }

  // \displaystyle and \textstyle set the style of the rest of their group.
  void styleSwitches() {
    QVERIFY(tf("\\displaystyle\\frac{a}{b}").ascent() > tf("\\frac{a}{b}").ascent() + 2);
    QCOMPARE(tf("\\displaystyle\\frac{a}{b}").width(), tf("\\frac{a}{b}", true).width());
    // Within a display formula \textstyle gives the sum its small sign with the scripts at its
    // side, so the width must equal that of the same sum typeset inline.
    QCOMPARE(tf("{\\textstyle\\sum_{i}^{n}}", true).width(), tf("\\sum_{i}^{n}").width());
    QVERIFY(tf("{\\scriptstyle x}").width() < 0.8 * tf("x").width());
    // Only to the end of the group.
    QVERIFY(std::abs(tf("{\\displaystyle\\frac{a}{b}}\\frac{a}{b}").width() - tf("{\\frac{a}{b}}\\frac{a}{b}").width() -
                     (tf("\\frac{a}{b}", true).width() - tf("\\frac{a}{b}").width())) < 0.01);
  }

  void binomialsHaveNoBar() {
    // The same stack with and without the bar: only the fraction draws a rule between.
    const QImage frac = render(Formula::typeset("\\frac{n}{k}", 40, true));
    // The arguments of \genfrac are the left and right delimiter, the thickness of the bar, the
    // style, and the two parts. A thickness of 0pt leaves the bar out, while an empty one asks for
    // the usual bar and must give the same picture as \frac.
    const QImage gen = render(Formula::typeset("\\genfrac{}{}{0pt}{}{n}{k}", 40, true));
    const QImage genBar = render(Formula::typeset("\\genfrac{}{}{}{}{n}{k}", 40, true));
    QCOMPARE(genBar, frac);
    QCOMPARE(gen.size(), frac.size());
    // Sizes are equal but pictures differ, so leaving out the bar changes only the ink and moves
    // neither part.
    QVERIFY(gen != frac);
    const Formula binom = Formula::typeset("\\binom{n}{k}", 40, true);
    // Both stacks lack the bar, so the extra width of more than 10 px is that of the parentheses
    // \binom adds.
    QVERIFY(binom.width() > Formula::typeset("\\genfrac{}{}{0pt}{}{n}{k}", 40, true).width() + 10);
    // An unknown command in the place of a delimiter has to be an error of the whole formula,
    // although delimiters are read in another way than the parts.
    const Formula bad = Formula::typeset("\\genfrac{\\foo}{}{}{}{a}{b}", 40, true);
    QVERIFY(!bad.ok());
  }

  void matrixColumnsAlign() {
    // Wide and narrow cells: each column is as wide as its widest cell, cells centred.
    const Formula f = tf("\\begin{matrix}x & y \\\\ xxxxx & y\\end{matrix}");
    QVERIFY(f.ok());
    const QImage img = render(f);
    // 4 is the render margin and adding the ascent gives the baseline of the whole matrix; 0.25 *
    // kPx is 5 px above that. The row lies between the two matrix rows, so the picture can be
    // split there.
    const int mid = 4 + int(f.ascent() - 0.25 * kPx);  // about the axis
    const auto top = inkColumns(img, 0, mid), bottom = inkColumns(img, mid, img.height());
    QCOMPARE(top.size(), std::size_t(2));
    QVERIFY(bottom.size() >= 2);
    auto centre = [](std::pair<int, int> r) { return (r.first + r.second) / 2.0; };
    // The five x's may fall into several runs, but the y of the second column is the last run.
    // Everything before it is the first cell: runs (4, 10), (12, 18) and (40, 48) give (4, 18),
    // whose centre is 11.
    const auto bottomFirst = std::make_pair(bottom.front().first, bottom[bottom.size() - 2].second);
    QVERIFY(std::abs(centre(top.front()) - centre(bottomFirst)) <= 1.5);
    QVERIFY(std::abs(centre(top.back()) - centre(bottom.back())) <= 1.5);
    // The rows stack: two rows are taller than one.
    QVERIFY(f.ascent() + f.descent() > 1.8 * (tf("x").ascent() + tf("x").descent()));
  }

  void matrixTrailingSeparatorsAddNothing() {
    const Formula plain = tf("\\begin{matrix}a & b \\\\ c & d\\end{matrix}");
    const Formula trailing = tf("\\begin{matrix}a & b & \\\\ c & d & \\end{matrix}");
    const Formula endRow = tf("\\begin{matrix}a & b \\\\ c & d \\\\\\end{matrix}");
    QVERIFY(trailing.ok());
    QCOMPARE(trailing.width(), plain.width());
    QCOMPARE(trailing.ascent(), plain.ascent());
    QCOMPARE(endRow.ascent() + endRow.descent(), plain.ascent() + plain.descent());
  }

  void fencedMatricesAreWider() {
    const Formula bare = tf("\\begin{matrix}1 & 0 \\\\ 0 & 1\\end{matrix}");
    for (const char* env : {"pmatrix", "bmatrix", "vmatrix", "Bmatrix", "Vmatrix"}) {
      const Formula f = tf(QString("\\begin{%1}1 & 0 \\\\ 0 & 1\\end{%1}").arg(env));
      QVERIFY2(f.ok(), env);
      QVERIFY2(f.width() > bare.width(), env);
      // Four digits and the two fences. The fences belong to the visible text although no
      // character in the source writes them.
      QCOMPARE(f.visibleText().size(), 6);
    }
  }

  void arrayColumnSpec() {
    const Formula f = tf("\\begin{array}{lr}x & y \\\\ xxxxx & yyyyy\\end{array}");
    QVERIFY(f.ok());
    const QImage img = render(f);
    const int mid = 4 + int(f.ascent() - 0.25 * kPx);
    const auto top = inkColumns(img, 0, mid), bottom = inkColumns(img, mid, img.height());
    // The short cells of the first row show the alignment: x must start where the long cell below
    // it starts, and y end where the long one ends. Only the outermost runs are compared, so it
    // doesn't matter how the five letters split.
    QCOMPARE(top.size(), std::size_t(2));
    QVERIFY(std::abs(top.front().first - bottom.front().first) <= 1);  // left-aligned
    QVERIFY(std::abs(top.back().second - bottom.back().second) <= 1);  // right-aligned
  }

  void bigOperatorsTakeLimitsInDisplay() {
    const Formula inline_ = tf("\\sum_{i=1}^{n}"), display = tf("\\sum_{i=1}^{n}", true);
    const Formula bare = tf("\\sum", true);
    QVERIFY(display.ascent() > bare.ascent());
    QVERIFY(display.descent() > bare.descent());
    // Limits stack over the sign: barely wider than it; inline scripts sit to its right.
    QVERIFY(display.width() < bare.width() * 1.2);
    QVERIFY(inline_.width() > tf("\\sum").width() * 1.3);
    // The display sign is larger.
    QVERIFY(bare.ascent() + bare.descent() > 1.3 * (tf("\\sum").ascent() + tf("\\sum").descent()));
    // Integrals keep their scripts at the side; \lim takes limits like a sum.
    QVERIFY(tf("\\int_{00}", true).width() > tf("\\int_{0}", true).width());
    // A limit narrower than the sign doesn't widen it, so one zero or two under the sum give the
    // same width. The integral has its scripts at the side, where the second zero does add width.
    QCOMPARE(tf("\\sum_{00}", true).width(), tf("\\sum_{0}", true).width());
    QVERIFY(tf("\\lim_{x\\to 0}", true).descent() > tf("\\lim", true).descent() + 0.3 * kPx);
    // \limits stacks the script even inline, which takes the script's width off the right side of
    // the sign.
    QVERIFY(tf("\\sum\\limits_{i}").width() < tf("\\sum_{i}").width());
  }

  void radicals() {
    const Formula x = tf("x"), root = tf("\\sqrt{x}"), cube = tf("\\sqrt[3]{x}");
    QVERIFY(root.width() > x.width());
    QVERIFY(root.ascent() > x.ascent());
    // Equal width is allowed: a short index fits over the tail at the left of the sign, and only
    // one longer than the tail moves the sign to the right.
    QVERIFY(cube.width() >= root.width());
    QVERIFY(tf("\\sqrt[123]{x}").width() > root.width());  // a wide index pushes the sign right
    // The index is read first, then the sign, then the radicand, which is the order from left to
    // right and not the order of the source.
    QCOMPARE(cube.visibleText(), QString("3\u221Ax"));
    // The sign grows with a tall radicand.
    const Formula tall = tf("\\sqrt{\\frac{\\frac{a}{b}}{c}}", true);
    QVERIFY(tall.descent() > tf("\\frac{\\frac{a}{b}}{c}", true).descent() - 0.5);
    QVERIFY(firstGlyphHeight("\\sqrt{\\frac{\\frac{a}{b}}{c}}") > 1.5 * firstGlyphHeight("\\sqrt{x}"));
  }

  void overlineAndPhantom() {
    const Formula body = tf("abc"), over = tf("\\overline{abc}"), ph = tf("\\phantom{abc}");
    QVERIFY(over.ascent() > body.ascent());
    // The line above takes height but no width. A phantom keeps all the sizes of its content and
    // loses only its ink and its text.
    QCOMPARE(over.width(), body.width());
    QCOMPARE(ph.width(), body.width());
    QCOMPARE(ph.ascent(), body.ascent());
    QCOMPARE(ph.visibleText(), QString());
    QVERIFY(inkRect(render(ph)).isNull());  // paints nothing
  }

  void spacingBetweenAtoms_data() {
    QTest::addColumn<QString>("tex");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<qreal>("extraMu");  // spacing added between the parts, in mu
    // The spaces are those between atoms of different classes, in mu. A binary sign has 4 mu on
    // each side: 8 mu at 20 px is 8 * 20 / 18, about 8.89 px. A minus at the start or after a
    // relation isn't binary and adds nothing, so "a=-b" has just the 10 mu of the equals sign.
    QTest::newRow("binary") << "a+b" << QStringList{"a", "+", "b"} << 8.0;
    QTest::newRow("relation") << "a=b" << QStringList{"a", "=", "b"} << 10.0;
    QTest::newRow("unary minus") << "-a" << QStringList{"-", "a"} << 0.0;
    QTest::newRow("binary after relation") << "a=-b" << QStringList{"a", "=", "-", "b"} << 10.0;
    QTest::newRow("punctuation") << "a,b" << QStringList{"a", ",", "b"} << 3.0;
    QTest::newRow("function") << "\\sin x" << QStringList{"\\sin", "x"} << 3.0;
    QTest::newRow("function and paren") << "\\sin(x)" << QStringList{"\\sin", "(", "x", ")"} << 0.0;
    QTest::newRow("thin space") << "a\\,b" << QStringList{"a", "b"} << 3.0;
    QTest::newRow("medium space") << "a\\:b" << QStringList{"a", "b"} << 4.0;
    QTest::newRow("thick space") << "a\\;b" << QStringList{"a", "b"} << 5.0;
    QTest::newRow("negative space") << "a\\!b" << QStringList{"a", "b"} << -3.0;
    QTest::newRow("quad") << "a\\quad b" << QStringList{"a", "b"} << 18.0;
    QTest::newRow("qquad") << "a\\qquad b" << QStringList{"a", "b"} << 36.0;
    QTest::newRow("hspace in em") << "a\\hspace{0.5em}b" << QStringList{"a", "b"} << 9.0;
    QTest::newRow("hspace in mu") << "a\\hspace{6mu}b" << QStringList{"a", "b"} << 6.0;
    // The written thin space of 3 mu is added to the 8 mu of the plus sign. If the space counted
    // as an atom of its own, the plus would lose its letter on the left and its room with it.
    QTest::newRow("space does not break the pair") << "a\\,+b" << QStringList{"a", "+", "b"} << 11.0;
  }

  void spacingBetweenAtoms() {
    QFETCH(QString, tex);
    QFETCH(QStringList, parts);
    QFETCH(qreal, extraMu);
    const Formula whole = tf(tex);
    QVERIFY2(whole.ok(), qPrintable(whole.error()));
    qreal sum = 0;
    for (const QString& p : parts) sum += tf(p).width();
    // The parts are typeset one by one, so none of them has a neighbour and their sum holds no
    // spacing. What is left of the whole is the space alone.
    QVERIFY2(std::abs(whole.width() - sum - extraMu * kPx / 18) < 0.05,
             qPrintable(QString("width %1, parts %2").arg(whole.width()).arg(sum)));
  }

  void textNoBreakSpaceIsAsWideAsASpace() {
    const qreal tight = tf("\\text{ab}").width();
    const qreal spaced = tf("\\text{a b}").width();
    const qreal tilde = tf("\\text{a~b}").width();
    QVERIFY(spaced > tight + 2);
    QVERIFY2(std::abs(tilde - spaced) < 0.5, qPrintable(QString("%1 vs %2").arg(tilde).arg(spaced)));
    // Two of them are wider than one, so they don't merge. Ordinary spaces in \text do, as the row
    // "text keeps one space" of TexmathInputTest shows.
    QVERIFY(tf("\\text{a~~b}").width() > tilde + 2);
  }

  void noMediumSpaceInScripts() {
    // Both exponents hold the same three characters. In a+b the plus stands between letters and
    // would get its 4 mu on each side in normal text; in ab+ nothing follows it. Equal widths
    // therefore mean that scripts drop the space.
    const qreal inScript = tf("x^{a+b}").width() - tf("x^{ab+}").width();
    QVERIFY(std::abs(inScript) < 0.05);
  }

  void copiesShareTheResult() {
    const Formula f = tf("\\frac{a}{b}");
    const Formula copy = f;  // NOLINT: the copy is the point
    QCOMPARE(copy.width(), f.width());
    QCOMPARE(copy.visibleText(), f.visibleText());
    // A Formula made without typeset is a valid empty one with no error, which tells it apart from
    // a failed one, where ok() is false and the width is 0 too.
    const Formula empty;
    QVERIFY(empty.ok());
    QCOMPARE(empty.width(), 0.0);
  }

  // Above the smallest script size every part scales with the formula.
  void sizeScalesLinearly() {
    const Formula small = Formula::typeset("\\frac{x^{2}}{\\sqrt{y}}", 30);
    const Formula big = Formula::typeset("\\frac{x^{2}}{\\sqrt{y}}", 120);
    // 120 is four times 30, so all lengths should be four times as large. At 30 px a second-level
    // script is 15 px by the halving, still above the 12 px floor that would break the proportion.
    QVERIFY(std::abs(big.width() - 4 * small.width()) < 0.01 * big.width());
    QVERIFY(std::abs(big.ascent() - 4 * small.ascent()) < 0.01 * big.ascent());
  }
};

// Where the typesetter places scripts and stacked boxes, measured on its glyphs.
class TexmathPlacementTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY(loadFont()); }

  // The scripts of an accented letter sit where they sit on the bare letter, as TeX hands them
  // to the letter; the accent keeps its place over the letter.
  void scriptsOnAnAccentedLetterSitAsOnTheLetter_data() {
    QTest::addColumn<QString>("accented");
    QTest::addColumn<QString>("bare");
    QTest::addColumn<uint>("letter");
    QTest::addColumn<QString>("scripts");  // the characters of the scripts
    QTest::addColumn<qreal>("px");
    for (const qreal px : {14.0, 19.0, 32.0}) {
      // Adds one row of test data for the current size. letter is the code point the letter is
      // drawn with: a plain q in math mode is drawn as U+1D45E, while the p of \mathrm stays an
      // ordinary p.
      const auto row = [&](const char* name, const char* accented, const char* bare, uint letter, const char* scripts) {
        QTest::addRow("%s at %g px", name, px) << accented << bare << letter << QString::fromUtf8(scripts) << px;
      };
      row("subscript on q dot", "\\dot{q}_{i}", "q_{i}", 0x1D45Eu, "\U0001D456");
      row("subscript on v vector", "\\vec{v}_{x}", "v_{x}", 0x1D463u, "\U0001D465");
      row("subscript on x bar", "\\bar{x}_{n}", "x_{n}", 0x1D465u, "\U0001D45B");
      row("superscript on p hat", "\\hat{p}^{2}", "p^{2}", 0x1D45Du, "2");
      // \U takes exactly eight digits, so the string holds two characters: the italic i at U+1D456
      // and then the digit 2.
      row("both on a tilde", "\\tilde{a}_{i}^{2}", "a_{i}^{2}", 0x1D44Eu, "\U0001D4562");
      row("superscript on an upright letter", "\\hat{\\mathrm{p}}^{2}", "\\mathrm{p}^{2}", 'p', "2");
    }
  }
  void scriptsOnAnAccentedLetterSitAsOnTheLetter() {
    QFETCH(QString, accented);
    QFETCH(QString, bare);
    QFETCH(uint, letter);
    QFETCH(QString, scripts);
    QFETCH(qreal, px);
    const texmath::Box withAccent = layOut(accented, px), without = layOut(bare, px);
    // A letter that isn't in the box gives a point far outside it. If that happens in only one of
    // the two boxes, the offsets differ by far more than the tolerance and the row fails with its
    // message.
    const auto letterIn = [&](const texmath::Box& b) {
      const auto g = glyphsOf(b, letter);
      return g.empty() ? QPointF(-1e9, -1e9) : QPointF(g.front().x, g.front().y);
    };
    const QPointF a = letterIn(withAccent), b = letterIn(without);
    for (const char32_t c : scripts.toUcs4()) {
      const auto sa = glyphsOf(withAccent, c), sb = glyphsOf(without, c);
      QVERIFY(!sa.empty() && !sb.empty());
      // Positions are taken relative to the letter, so a shift of the whole letter under its
      // accent doesn't count. back() picks the last glyph of the character, which is the script if
      // the same character occurs earlier too.
      const QPointF offsetA = QPointF(sa.back().x, sa.back().y) - a, offsetB = QPointF(sb.back().x, sb.back().y) - b;
      QVERIFY2(std::abs(offsetA.x() - offsetB.x()) <= 0.5 && std::abs(offsetA.y() - offsetB.y()) <= 0.5,
               qPrintable(QString("U+%1 at (%2, %3) from the letter, (%4, %5) without the accent")
                              .arg(uint(c), 0, 16)
                              .arg(offsetA.x())
                              .arg(offsetA.y())
                              .arg(offsetB.x())
                              .arg(offsetB.y())));
    }
    // The accent stands where it stands without the scripts.
    const QString accentOnly = accented.left(accented.indexOf(QRegularExpression("[_^]")));
    const texmath::Box plainAccent = layOut(accentOnly, px);
    // In the box the accent is the last glyph even when there are scripts, so back() finds it in
    // both layouts. The visible text has another order, with the accent before the scripts, which
    // the end of the test checks.
    QCOMPARE(withAccent.glyphs.back().glyph, plainAccent.glyphs.back().glyph);
    const QPointF markA = QPointF(withAccent.glyphs.back().x, withAccent.glyphs.back().y) - a;
    const QPointF markP = QPointF(plainAccent.glyphs.back().x, plainAccent.glyphs.back().y) - letterIn(plainAccent);
    QVERIFY(std::abs(markA.x() - markP.x()) <= 0.01 && std::abs(markA.y() - markP.y()) <= 0.01);
    // It reads letter, accent, scripts.
    const QString text = Formula::typeset(accented, px).visibleText();
    QVERIFY2(text.startsWith(Formula::typeset(accentOnly, px).visibleText()), qPrintable(text));
    // Each script character adds one place to the visible text, which gives plain letters for the
    // italic ones. toUcs4 is needed for the count because an italic letter takes two places in a
    // QString.
    QCOMPARE(text.size(), Formula::typeset(accentOnly, px).visibleText().size() + scripts.toUcs4().size());
  }

  // The scripts of an empty group right before a base are the base's pre-scripts: both end at
  // the base's left edge, as isotopes are written, whatever their lengths.
  void preScriptsAreRightAlignedAgainstTheirBase_data() {
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("sup");
    QTest::addColumn<QString>("base");
    QTest::addColumn<qreal>("px");
    for (const qreal px : {14.0, 21.0, 32.0}) {
      QTest::addRow("uranium at %g px", px) << "92"
                                            << "235"
                                            << "\\mathrm{U}" << px;
      QTest::addRow("carbon at %g px", px) << "6"
                                           << "14"
                                           << "\\mathrm{C}" << px;
      QTest::addRow("electron at %g px", px) << "-1"
                                             << "0"
                                             << "e" << px;
      QTest::addRow("helium at %g px", px) << "2"
                                           << "4"
                                           << "\\mathrm{He}" << px;
    }
  }
  void preScriptsAreRightAlignedAgainstTheirBase() {
    QFETCH(QString, sub);
    QFETCH(QString, sup);
    QFETCH(QString, base);
    QFETCH(qreal, px);
    // As the MathML converter writes them.
    const QString tex = "{}_{" + sub + "}^{" + sup + "} " + base + " ";
    // For uranium the source is "{}_{92}^{235} \mathrm{U} ". The empty group carries the scripts,
    // and the layout has to see from the atom after it that they belong to the base.
    const texmath::Box box = layOut(tex, px, true);
    const texmath::MathFont* font = texmath::MathFont::instance();
    // The glyphs stand in order: the pre-subscript's, the pre-superscript's, the base's.
    const qsizetype subGlyphs = sub.size(), supGlyphs = sup.size();
    // Each character of the scripts is one glyph, so string lengths serve as indices. For 92 and
    // 235 the subscript has glyphs 0 and 1, the superscript 2 to 4, and the base starts at glyph
    // 5.
    QVERIFY(qsizetype(box.glyphs.size()) > subGlyphs + supGlyphs);
    // The right edge is the glyph's origin plus its advance, scaled from font units with the
    // glyph's own size. The advance and not the ink is used, since digits carry a little blank
    // room at their sides that would differ from one to the next.
    const auto rightOf = [&](qsizetype last) {
      const texmath::PlacedGlyph& g = box.glyphs[size_t(last)];
      return g.x + font->metrics(g.glyph).advance * g.pixelSize / font->unitsPerEm();
    };
    const qreal subRight = rightOf(subGlyphs - 1), supRight = rightOf(subGlyphs + supGlyphs - 1);
    const qreal baseLeft = box.glyphs[size_t(subGlyphs + supGlyphs)].x;
    // All three pairs are compared, so two small errors to opposite sides can't add up unnoticed.
    // Half a pixel is allowed between any two of the edges.
    QVERIFY2(std::abs(subRight - supRight) <= 0.5 && std::abs(subRight - baseLeft) <= 0.5 &&
                 std::abs(supRight - baseLeft) <= 0.5,
             qPrintable(QString("pre-subscript ends at %1, pre-superscript at %2, the base starts at %3")
                            .arg(subRight)
                            .arg(supRight)
                            .arg(baseLeft)));
    // They stand where the same scripts after the base stand, below and above it.
    const texmath::Box after = layOut("{" + base + "}_{" + sub + "}^{" + sup + "}", px, true);
    // Here the base comes first and its scripts follow, the reverse of the first box. For helium
    // the base has two glyphs, so its subscript starts at index 2.
    const qreal baseAt = after.glyphs.front().y;
    const auto heightOf = [](const texmath::Box& b, size_t i) { return b.glyphs[i].y; };
    const size_t baseGlyphs = box.glyphs.size() - size_t(subGlyphs + supGlyphs);
    // Heights are measured from the baseline of the base in each box, because the two boxes may
    // have different origins. In the first box the base is last, so back() gives its baseline.
    QCOMPARE(heightOf(box, 0) - box.glyphs.back().y, heightOf(after, baseGlyphs) - baseAt);
    QCOMPARE(heightOf(box, size_t(subGlyphs)) - box.glyphs.back().y,
             heightOf(after, baseGlyphs + size_t(subGlyphs)) - baseAt);
  }

  // An accented character is as wide as the bare one: a recurring decimal shows no gaps.
  void accentedCharacterKeepsItsWidth_data() {
    QTest::addColumn<QString>("accent");
    QTest::addColumn<QString>("base");
    // Four accents on six characters make 24 rows, with digits and letters among them.
    for (const char* accent : {"dot", "hat", "vec", "bar"})
      for (const char* base : {"4", "6", "i", "j", "f", "v"}) QTest::addRow("%s on %s", accent, base) << accent << base;
  }
  void accentedCharacterKeepsItsWidth() {
    QFETCH(QString, accent);
    QFETCH(QString, base);
    const Formula accented = Formula::typeset("\\" + accent + "{" + base + "}", kPx, true);
    const Formula bare = Formula::typeset(base, kPx, true);
    // An accent wider than its character must not widen the box, or the digits of a recurring
    // decimal would stand apart. The second comparison puts an x behind both to see that the
    // spacing after the character is unchanged too.
    QVERIFY2(std::abs(accented.width() - bare.width()) <= 0.05,
             qPrintable(QString("%1 wide, %2 bare").arg(accented.width()).arg(bare.width())));
    // The italic correction stays: what follows stands where it stands after the bare one.
    QVERIFY(std::abs(Formula::typeset("\\" + accent + "{" + base + "}x", kPx, true).width() -
                     Formula::typeset(base + "x", kPx, true).width()) <= 0.05);
  }

  // A unit written as one identifier is spaced as a letter: the binary operator after it keeps
  // its room on both sides, as between letters.
  void unitsKeepTheRoomAroundAnOperator() {
    const texmath::MathFont* font = texmath::MathFont::instance();
    // The gaps left and right of the plus sign, between the boxes of the characters beside it
    // (a character's box takes in its italic correction).
    const auto gapsAroundPlus = [&](const QString& tex) {
      const texmath::Box box = layOut(tex, kPx, true);
      const quint32 plus = font->glyphFor('+');
      // Starts at 1 and stops one before the end, so the plus sign found has a glyph on both
      // sides. The first one found is used.
      for (size_t i = 1; i + 1 < box.glyphs.size(); ++i) {
        if (box.glyphs[i].glyph != plus) continue;
        // The right edge of a character includes its italic correction. Without it the slanted x
        // would seem to have more room before the plus than the upright l of the unit.
        const auto right = [&](const texmath::PlacedGlyph& g) {
          const texmath::GlyphMetrics m = font->metrics(g.glyph);
          return g.x + (m.advance + m.italic) * g.pixelSize / font->unitsPerEm();
        };
        return std::make_pair(box.glyphs[i].x - right(box.glyphs[i - 1]), box.glyphs[i + 1].x - right(box.glyphs[i]));
      }
      // Returned when there is no plus sign with two neighbours. The check that unitLeft is above
      // zero then fails, so a missing sign can't pass as two equal gaps.
      return std::make_pair(-1.0, -1.0);
    };
    const auto [unitLeft, unitRight] = gapsAroundPlus("2\\mathrm{mol}+3\\mathrm{mol}");
    const auto [letterLeft, letterRight] = gapsAroundPlus("2x+3x");
    const QString gaps =
        QString("mol: %1 and %2, x: %3 and %4").arg(unitLeft).arg(unitRight).arg(letterLeft).arg(letterRight);
    // The two gaps of the unit must be equal and then match those of the letters one by one. A
    // unit taken for an operator name would get a different room beside the plus.
    QVERIFY2(unitLeft > 0 && std::abs(unitLeft - unitRight) <= 0.05, qPrintable(gaps));
    QVERIFY2(std::abs(unitLeft - letterLeft) <= 0.05 && std::abs(unitRight - letterRight) <= 0.05, qPrintable(gaps));
  }

  // What \overset and \underset stack stands wholly above or below the base, centred on it.
  void stackedScriptsStandClearOfTheirBase_data() {
    QTest::addColumn<QString>("tex");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("over");
    QTest::addColumn<QString>("under");
    QTest::addColumn<qreal>("px");
    for (const qreal px : {14.0, 19.0, 32.0}) {
      QTest::addRow("oxidation number over Fe at %g px", px) << "\\overset{+3}{\\mathrm{Fe}}"
                                                             << "Fe"
                                                             << "+3"
                                                             << "" << px;
      // base, over and under name the characters as they are drawn, so x and n are given by their
      // italic code points while digits and the letters of \mathrm stay as they are. An empty
      // string means there is nothing on that side to check.
      QTest::addRow("under x at %g px", px) << "\\underset{n}{x}"
                                            << "\U0001D465"
                                            << ""
                                            << "\U0001D45B" << px;
      QTest::addRow("over and under A at %g px", px) << "\\overset{2}{\\underset{1}{A}}"
                                                     << "\U0001D434"
                                                     << "2"
                                                     << "1" << px;
    }
  }
  void stackedScriptsStandClearOfTheirBase() {
    QFETCH(QString, tex);
    QFETCH(QString, base);
    QFETCH(QString, over);
    QFETCH(QString, under);
    QFETCH(qreal, px);
    const texmath::Box box = layOut(tex, px, true);
    const QRectF b = inkOf(box, base);
    QVERIFY(!b.isNull());
    if (!over.isEmpty()) {
      const QRectF o = inkOf(box, over);
      // y grows downwards, so standing above means that the lower edge of the upper ink has the
      // smaller value. The comparison is strict: the two may not even touch.
      QVERIFY2(o.bottom() < b.top(),
               qPrintable(QString("over ends at %1, the base starts at %2").arg(o.bottom()).arg(b.top())));
      // Centres of ink are compared, and letters aren't symmetric within their advance, hence the
      // tolerance that grows with the size: 2.1 px at 14 and 4.8 px at 32.
      QVERIFY(std::abs(o.center().x() - b.center().x()) < 0.15 * px);
    }
    if (!under.isEmpty()) {
      const QRectF u = inkOf(box, under);
      QVERIFY2(u.top() > b.bottom(),
               qPrintable(QString("under starts at %1, the base ends at %2").arg(u.top()).arg(b.bottom())));
      QVERIFY(std::abs(u.center().x() - b.center().x()) < 0.15 * px);
    }
  }

  // A character no font has is drawn as a stand-in, a look-alike or its code in a frame, and
  // reported missing instead of drawn.
  void missingCharactersAreStoodInForAndReported_data() {
    QTest::addColumn<QString>("tex");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("standIn");  // the character drawn instead; 0 a framed code, -1 none
    // The mark is missing from the fonts and a look-alike, U+2296, is drawn for it. The report
    // still names the character that was asked for.
    QTest::newRow("the standard-state mark") << "\\Delta H^{\u29B5}"
                                             << "\u29B5" << 0x2296;
    QTest::newRow("a private character") << "a\uE000b"
                                         << "\uE000" << 0;
    QTest::newRow("a private character in text") << "\\text{x\uE001}"
                                                 << "\uE001" << 0;
    QTest::newRow("a script letter the font lacks") << "\\mathcal{r}"
                                                    << "\U0001D4C7" << int('r');
    QTest::newRow("a character of the fallback font") << "\u20A6"
                                                      << "" << -1;
    QTest::newRow("a zero-width space") << "\\text{a\u200Bb}"
                                        << "" << -1;
  }
  void missingCharactersAreStoodInForAndReported() {
    QFETCH(QString, tex);
    QFETCH(QString, missing);
    QFETCH(int, standIn);
    const Formula f = Formula::typeset(tex, 32);
    QVERIFY2(f.ok(), qPrintable(f.error()));
    QCOMPARE(f.missingCharacters(), missing);
    // The loop goes through the QChars, so a character above U+FFFF is checked as its two
    // surrogate halves. Neither the character nor a part of it may be left in the visible text.
    for (const QChar c : missing) QVERIFY(!f.visibleText().contains(c));
    // Rows with -1 end here: their character is either drawn with the fallback font or needs no
    // ink at all, so nothing stands in for it and nothing is reported.
    if (standIn < 0) return;
    const texmath::Box box = layOut(tex, 32);
    if (standIn > 0) {
      QVERIFY(!glyphsOf(box, char32_t(standIn)).empty());
    } else {
      // A frame of four rules around two rows of small hexadecimal digits.
      QCOMPARE(box.rules.size(), std::size_t(4));
      // The code is looked for in the form it is drawn, in hexadecimal with capital letters:
      // U+E000 becomes "E000". All its digits together must be more than 9.6 px high, which a
      // single row of small digits would not reach.
      const QString code = QString::number(missing.toUcs4()[0], 16).toUpper();
      QVERIFY(!inkOf(box, code).isNull());
      QVERIFY(inkOf(box, code).height() > 0.3 * 32);
    }
    // The stand-in shows: more ink than without the character.
    QString without = tex;
    for (const QChar c : missing) without.remove(c);
    // For the script letter the missing character isn't in the source, which has a plain r inside
    // \mathcal, so the removal above changes nothing. An empty group takes the place of the
    // formula and gives a picture without ink, of width 0.
    if (without.contains("\\mathcal")) without = "{}";
    QVERIFY(inkRect(render(f)).width() > inkRect(render(Formula::typeset(without, 32))).width());
  }

  // The room an operator's class takes, which the MathML converter replaces with the room an
  // operator asks for.
  void classSpacingBetweenLetters_data() {
    QTest::addColumn<QString>("tex");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("relation") << "=" << 5 << 5;
    QTest::newRow("binary") << "+" << 4 << 4;
    QTest::newRow("punctuation") << "," << 0 << 3;
    QTest::newRow("operator name") << "\\operatorname{mod}" << 3 << 3;
    QTest::newRow("letter") << "\\mathrm{d}" << 0 << 0;
    QTest::newRow("closing") << "!" << 0 << 0;
    QTest::newRow("two atoms") << "a=" << 0 << 0;
  }
  void classSpacingBetweenLetters() {
    QFETCH(QString, tex);
    QFETCH(int, before);
    QFETCH(int, after);
    // Gives the room in mu that the class of the operator takes before and after it when it stands
    // between two letters. Source with more than one atom, as in the last row, gives zero on both
    // sides.
    const texmath::SpaceAround room = texmath::spaceBetweenLetters(tex);
    QCOMPARE(room.before, before);
    QCOMPARE(room.after, after);
    // What the layout does: "a" tex "b" is that much wider than its atoms side by side.
    const qreal mu = kPx / 18;
    // Braces turn the operator into an ordinary atom without room of its own, so the sum holds the
    // bare widths. A relation then has to make up (5 + 5) * 20 / 18, about 11.1 px.
    const qreal atoms = tf("a").width() + tf("{" + tex + "}").width() + tf("b").width();
    // For "a=" the comparison would not hold: set between letters, its equals sign takes its usual
    // room on both sides although the answer above is zero.
    if (texmath::parseTex(tex).list.size() == 1)
      QVERIFY(std::abs(tf("a" + tex + "b").width() - atoms - (before + after) * mu) < 0.05);
  }
};

// Checks that bad input is refused with a message meant for a reader, and that the refused formula
// has no width and paints nothing.
class TexmathErrorTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY(loadFont()); }

  void errors_data() {
    QTest::addColumn<QString>("tex");
    QTest::addColumn<QString>("message");
    QTest::newRow("undefined command") << "a+\\foo b"
                                       << "Undefined control sequence \\foo";
    // A command name takes all the letters that follow the backslash, so this is one unknown name
    // and not \sin followed by x.
    QTest::newRow("command run into a letter") << "\\sinx"
                                               << "Undefined control sequence \\sinx";
    // \bar is an accent in math mode, but inside \text only a few escapes are known, so it is
    // reported as undefined there.
    QTest::newRow("undefined in text") << "\\text{\\bar}"
                                       << "Undefined control sequence \\bar";
    QTest::newRow("unclosed group") << "{a+b"
                                    << "Unbalanced braces: missing }";
    QTest::newRow("unclosed argument") << "\\frac{a}{b"
                                       << "Unbalanced braces: missing }";
    QTest::newRow("extra brace") << "a}+b"
                                 << "Unbalanced braces: extra }";
    QTest::newRow("unclosed text") << "\\text{ab"
                                   << "Unbalanced braces: missing }";
    QTest::newRow("ampersand outside matrix") << "a&b"
                                              << "Misplaced &";
    // Braces inside a cell begin a group of their own, in which & no longer separates cells,
    // although the group stands in a matrix.
    QTest::newRow("ampersand in a group in a matrix") << "\\begin{matrix}{a&b}\\end{matrix}"
                                                      << "Misplaced &";
    QTest::newRow("row break outside matrix") << "a\\\\b"
                                              << "Misplaced \\\\";
    QTest::newRow("double superscript") << "x^{2}^{3}"
                                        << "Double superscript";
    QTest::newRow("double subscript") << "x_1_2"
                                      << "Double subscript";
    QTest::newRow("double superscript after sub") << "x^2_1^3"
                                                  << "Double superscript";
    QTest::newRow("fraction without denominator") << "\\frac{a}"
                                                  << "Missing argument for \\frac";
    QTest::newRow("superscript at end") << "x^"
                                        << "Missing argument for ^";
    QTest::newRow("subscript before brace") << "{x_}"
                                            << "Missing argument for _";
    QTest::newRow("sqrt without argument") << "\\sqrt"
                                           << "Missing argument for \\sqrt";
    QTest::newRow("text without argument") << "\\text"
                                           << "Missing argument for \\text";
    QTest::newRow("left without right") << "\\left(x"
                                        << "Missing \\right";
    QTest::newRow("right without left") << "x\\right)"
                                        << "Extra \\right";
    // A bare { opens a group and is no delimiter; the curly fence is written \{.
    QTest::newRow("left without delimiter") << "\\left{x\\right)"
                                            << "Missing delimiter after \\left";
    QTest::newRow("open matrix") << "\\begin{matrix}a&b"
                                 << "Missing \\end{matrix}";
    QTest::newRow("mismatched end") << "\\begin{pmatrix}a\\end{matrix}"
                                    << "\\begin{pmatrix} ended by \\end{matrix}";
    QTest::newRow("unknown environment") << "\\begin{foo}a\\end{foo}"
                                         << "Unknown environment foo";
    QTest::newRow("stray end") << "a\\end{matrix}"
                               << "Extra \\end";
    QTest::newRow("script in text") << "\\text{a^b}"
                                    << "Missing $ inserted";
    QTest::newRow("middle outside left and right") << "a\\middle|b"
                                                   << "\\middle outside \\left";
    QTest::newRow("hspace without a unit") << "a\\hspace{3}b"
                                           << "Illegal unit of measure";
    QTest::newRow("limits on a letter") << "x\\limits"
                                        << "Limit controls must follow";
    QTest::newRow("overset without its base") << "\\overset{a}"
                                              << "Missing argument for \\overset";
    QTest::newRow("arrow without its text") << "\\xrightarrow"
                                            << "Missing argument for \\xrightarrow";
    QTest::newRow("arrow with an open bracket") << "\\xrightarrow[a"
                                                << "Missing ] after \\xrightarrow[";
    QTest::newRow("open root index") << "\\sqrt[3"
                                     << "Missing ] after \\sqrt[";
    QTest::newRow("boxed without a body") << "\\boxed"
                                          << "Missing argument for \\boxed";
    QTest::newRow("enclose without notations") << "\\enclose x"
                                               << "Missing argument for \\enclose";
    QTest::newRow("array padding with content") << "\\begin{array}{@{x}l}a\\end{array}"
                                                << "Only @{} is supported";
    QTest::newRow("array padding between columns") << "\\begin{array}{l@{}l}a&b\\end{array}"
                                                   << "@{} stands only at either end";
    QTest::newRow("size switch in a group left open") << "{\\large x"
                                                      << "Unbalanced braces: missing }";
    QTest::newRow("style switch in a group left open") << "{\\displaystyle x"
                                                       << "Unbalanced braces: missing }";
    // A parser that calls itself for each level would use up the stack on input like this. The
    // limit on depth has to turn it into an ordinary error first.
    QTest::newRow("deep nesting") << QString(5000, '{') + "x" + QString(5000, '}') << "Formula nested too deeply";
    // The same depth without a single brace, since each \sqrt takes the next one as its argument.
    // A limit that counted only braces would miss it.
    QTest::newRow("deep commands") << QString("\\sqrt").repeated(5000) + "x"
                                   << "Formula nested too deeply";
  }

  void errors() {
    QFETCH(QString, tex);
    QFETCH(QString, message);
    const Formula f = tf(tex);
    QVERIFY(!f.ok());
    // The message column holds only the beginning of the text, so the error may go on with more
    // detail, such as the environment names allowed or where the fault is.
    QVERIFY2(f.error().startsWith(message), qPrintable(f.error()));
    QCOMPARE(f.width(), 0.0);
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // A caller that paints without looking at ok() first must get an untouched picture, which the
    // search for ink after it confirms.
    f.paint(&p, QPointF(2, 15), Qt::black);  // paints nothing, does not crash
    p.end();
    QVERIFY(inkRect(img).isNull());
  }
};

// Random token soup: every input gives either a finite box or an error message, never a crash.
class TexmathRobustnessTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY(loadFont()); }

  void randomInputGivesABoxOrAnError() {
    // The tokens include halves of pairs, such as an open group, a lone \right) or a backslash
    // that may end the input, so that unbalanced and cut-off formulas come up often. Others are
    // valid alone, which lets some of the mixtures typeset.
    const QStringList tokens = {"x",
                                "1",
                                "+",
                                "=",
                                "(",
                                ")",
                                "[",
                                "]",
                                "{",
                                "}",
                                "^",
                                "_",
                                "&",
                                "\\\\",
                                " ",
                                "'",
                                "%",
                                "\\frac",
                                "\\sqrt",
                                "\\left(",
                                "\\right)",
                                "\\left.",
                                "\\right|",
                                "\\begin{matrix}",
                                "\\end{matrix}",
                                "\\begin{pmatrix}",
                                "\\end{pmatrix}",
                                "\\text{a b}",
                                "\\text{",
                                "\\phantom",
                                "\\overline",
                                "\\sum",
                                "\\int",
                                "\\limits",
                                "\\alpha",
                                "\\sin",
                                "\\,",
                                "\\quad",
                                "\\not",
                                "\\{",
                                "\\%",
                                "\\mathrm",
                                "\\operatorname{f}",
                                "\u20A6",
                                "\u2062",
                                "\\",
                                "\\lim",
                                "{}"};
    // The fixed seed gives the same 3000 formulas on each run, so a failure comes back and can be
    // studied. A change to the token list or to the order of the bounded calls gives other
    // formulas.
    QRandomGenerator rng(20261215);
    int ok = 0;
    for (int i = 0; i < 3000; ++i) {
      QString tex;
      // One to fourteen tokens, as bounded(14) gives 0 to 13. Odd rounds are typeset in display
      // style and even ones inline, so both paths get about as many inputs.
      const int n = 1 + int(rng.bounded(14));
      for (int j = 0; j < n; ++j) tex += tokens[int(rng.bounded(tokens.size()))];
      const Formula f = Formula::typeset(tex, 17, (i & 1) != 0);
      if (f.ok()) {
        ++ok;
        QVERIFY2(f.error().isEmpty(), qPrintable(tex));
        // Beyond not crashing, a formula that claims to be ok must report usable sizes: finite,
        // and with neither ascent nor descent below zero. A formula that isn't ok must say why.
        QVERIFY2(std::isfinite(f.width()) && std::isfinite(f.ascent()) && std::isfinite(f.descent()), qPrintable(tex));
        QVERIFY2(f.ascent() >= 0 && f.descent() >= 0, qPrintable(tex));
      } else {
        QVERIFY2(!f.error().isEmpty(), qPrintable(tex));
      }
    }
    // If nearly all the mixtures were refused, the checks on sizes would hardly run and the test
    // would say little. 100 of 3000 is a low limit for that.
    QVERIFY(ok > 100);  // the soup is not all errors
  }

  void typesettingFromSeveralThreadsAgrees() {
    const QStringList formulas = {"\\frac{a}{b}",     "\\sqrt[3]{x^{2}}", "\\left(\\frac{1}{2}\\right)",
                                  "\\sum_{i=1}^{n}i", "\u20A6500",        "\\text{Area}"};
    std::vector<qreal> expected;
    // The widths to compare with are made on this thread before the others start. The list has a
    // character taken from the fallback font and a \text, so the threads also share the code for
    // other fonts than the math font.
    for (const QString& f : formulas) expected.push_back(Formula::typeset(f, 19, true).width());
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([&] {
        // Four threads with 200 rounds over 6 formulas make 4800 typesettings, enough for threads
        // to meet in shared tables.
        for (int round = 0; round < 200; ++round) {
          for (int i = 0; i < formulas.size(); ++i) {
            // The comparison is exact on purpose: the same input has to go through the same
            // arithmetic. Differences are only counted here, because a Qt Test macro would return
            // from this lambda and not from the test function.
            if (Formula::typeset(formulas[i], 19, true).width() != expected[std::size_t(i)]) ++mismatches;
          }
        }
      });
    }
    for (auto& t : threads) t.join();
    // Read after all threads are joined, so the count is complete and nothing still uses the local
    // variables that the lambdas hold by reference.
    QCOMPARE(mismatches.load(), 0);
  }
};

// TeX as the MathML converter writes it, and Unicode text as question banks hold it.
class TexmathInputTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY(loadFont()); }

  void typesets_data() {
    // visible is the text the formula should report, in reading order, with letters in their plain
    // form. It shows that each part arrived where it belongs without measuring any position.
    QTest::addColumn<QString>("tex");
    QTest::addColumn<QString>("visible");
    QTest::newRow("fraction") << "\\frac{a}{b}"
                              << "ab";
    QTest::newRow("msubsup") << "x_{i}^{2}"
                             << "xi2";
    QTest::newRow("root") << "\\sqrt[3]{x}"
                          << "3\u221Ax";
    QTest::newRow("fenced") << "\\left(a, b\\right)"
                            << "(a,b)";
    QTest::newRow("table") << "\\begin{matrix}a & b &  \\\\c & d & \\end{matrix}"
                           << "abcd";
    QTest::newRow("long division") << "3\\overline{)12}"
                                   << "3)12";
    QTest::newRow("prescripts") << "{}_6^4 C "
                                << "64C";
    QTest::newRow("postscripts") << "{} x_1^2 "
                                 << "x12";
    QTest::newRow("braced base") << "{x^{2}}^{3}"
                                 << "x23";
    QTest::newRow("functions")
        << "\\sin \\sinh \\csc csch \\cos \\cosh \\sec \\sech \\tan \\tanh \\cot \\coth \\log \\ln \\csch"
        << "sinsinhcsccschcoscoshsecsechtantanhcotcothloglncsch";
    QTest::newRow("function then letter") << "\\sin x"
                                          << "sinx";
    QTest::newRow("braces") << "\\{x\\}"
                            << "{x}";
    QTest::newRow("escaped specials") << "20\\%+\\$5\\&\\#1\\_a"
                                      << "20%+$5&#1_a";
    QTest::newRow("tilde and caret escapes") << "\\textasciitilde\\textasciicircum\\backslash"
                                             << "~^\\";
    QTest::newRow("text") << "\\text{Area} = \\pi r^{2}"
                          << "Area=\u03C0r2";
    QTest::newRow("text escapes")
        << "\\text{20\\% of \\$5 \\& \\#1 \\_ \\{\\} \\textbackslash{} \\textasciitilde \\textasciicircum}"
        << "20% of $5 & #1 _ {} \\ ~^";
    QTest::newRow("text keeps one space") << "\\text{a   b}"
                                          << "a b";
    QTest::newRow("phantom") << "a\\phantom{xyz}b"
                             << "ab";
    QTest::newRow("spaces") << "a\\ b\\,c\\:d\\;e\\quad f\\qquad g~h"
                            << "abcdefgh";
    QTest::newRow("greek by name") << "\\alpha\\beta\\Gamma\\omega"
                                   << "\u03B1\u03B2\u0393\u03C9";
    // These are names from HTML and MathML besides those of TeX. \deg stays the operator name and
    // reads "deg", while \sup2 is a single name for the raised two, digit included.
    QTest::newRow("entity names") << "\\times\\divide\\minus\\plusmn\\rarr\\deg\\infin\\there4\\sup2"
                                  << "\u00D7\u00F7\u2212\u00B1\u2192deg\u221E\u2234\u00B2";
    QTest::newRow("unicode operators") << "3\u00D74\u22122=10\u00B0"
                                       << "3\u00D74\u22122=10\u00B0";
    QTest::newRow("ascii minus keeps its text") << "a-b"
                                                << "a-b";
    QTest::newRow("unicode letters") << "\u03B8+\u03C0"
                                     << "\u03B8+\u03C0";
    QTest::newRow("invisible operators") << "f\u2061(x)=2\u2062x\u2063y\u2064z"
                                         << "f(x)=2xyz";
    QTest::newRow("invisible by name") << "2\\InvisibleTimes x\\ApplyFunction"
                                       << "2x";
    QTest::newRow("missing from the math font") << "\u20A6500"
                                                << "\u20A6500";
    // \not joins with the relation after it into one negated character, here U+2260 and U+2209.
    // Before anything that isn't a relation, as in the next row, it becomes a negation sign of its
    // own.
    QTest::newRow("not before relation") << "a\\not= b\\not\\in C"
                                         << "a\u2260b\u2209C";
    QTest::newRow("not as negation") << "\\not p"
                                     << "\u00ACp";
    QTest::newRow("mathrm") << "\\mathrm{d}x"
                            << "dx";
    QTest::newRow("alphabets")
        << "\\mathbf{v2}\\mathbb{RC}\\mathcal{L}\\mathfrak{g}\\mathsf{A}\\mathtt{x}\\mathit{ab}\\boldsymbol{F}"
        << "v2RCLgAxabF";
    // An accent follows its letter in the text, as a separate mark and not as one composed
    // character, so that the letter can still be read.
    QTest::newRow("accents")
        << "\\hat{x}\\tilde{y}\\bar{z}\\vec{v}\\dot{a}\\ddot{b}\\check{c}\\breve{d}\\acute{e}\\grave{f}"
        << "x\u02C6y\u02DCz\u00AFv\u2192a\u02D9b\u00A8c\u02C7d\u02D8e\u00B4f`";
    QTest::newRow("wide accents") << "\\widehat{xyz}\\widetilde{ab}"
                                  << "xyz\u02C6ab\u02DC";
    QTest::newRow("braces") << "\\underbrace{a+b}_{n}\\overbrace{c}^{m}"
                            << "a+b\u23DFnc\u23DEm";
    QTest::newRow("arrow and underline") << "\\overrightarrow{AB}\\underline{x}"
                                         << "AB\u2192x";
    QTest::newRow("binomial") << "\\binom{n}{k}"
                              << "(nk)";
    QTest::newRow("genfrac") << "\\genfrac{}{}{0pt}{}{a}{b}\\genfrac{[}{\\}}{}{}{c}{d}"
                             << "ab[cd}";
    QTest::newRow("operatorname") << "\\operatorname{arcsec} x"
                                  << "arcsecx";
    QTest::newRow("lim") << "\\lim_{x\\to 0}\\frac{1}{x}"
                         << "limx\u219201x";
    QTest::newRow("sum") << "\\sum_{i=1}^{n} i"
                         << "\u2211i=1ni";
    QTest::newRow("integral") << "\\int_0^1 x\\,dx"
                              << "\u222B01xdx";
    // A percent sign drops the rest of its line together with the line break, so the plus on the
    // next line joins on directly.
    QTest::newRow("comment") << "a+b % the rest\n+c"
                             << "a+b+c";
    QTest::newRow("pmatrix") << "\\begin{pmatrix}1&0\\\\0&1\\end{pmatrix}"
                             << "(1001)";
    QTest::newRow("array") << "\\begin{array}{cl}1&2\\end{array}"
                           << "12";
    QTest::newRow("row break with space") << "\\begin{matrix}1\\\\[2pt]2\\end{matrix}"
                                          << "12";
    QTest::newRow("null delimiter") << "\\left.x\\right|"
                                    << "x|";
    QTest::newRow("angle delimiters") << "\\left\\langle x\\right\\rangle"
                                      << "\u27E8x\u27E9";
    // \frac without braces takes one character for each argument, so 12 means one half. The
    // superscript is written first here but is read last.
    QTest::newRow("script on a script base") << "x^\\alpha_\\frac12"
                                             << "x12\u03B1";
    QTest::newRow("prime") << "f'(x)"
                           << "f'(x)";
    QTest::newRow("middle") << "\\left\\{x\\middle|x>0\\right\\}"
                            << "{x|x>0}";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("overset") << "a\\overset{\\text{def}}{=}b"
                             << "a=defb";
    QTest::newRow("underset and stackrel") << "\\underset{n}{\\equiv}\\stackrel{?}{=}"
                                           << "\u2261n=?";
    QTest::newRow("arrows with text")
        << "\\xrightarrow{\\text{heat}}\\xleftarrow[b]{a}\\xRightarrow{}\\xrightleftharpoons[x]{y}"
        << "\u2192heat\u2190ab\u21D2\u21CCyx";
    QTest::newRow("more arrows with text")
        << "\\xleftrightarrow{}\\xLeftarrow{}\\xLeftrightarrow{}\\xleftrightharpoons{}\\xmapsto{}"
           "\\xhookrightarrow{}\\xhookleftarrow{}\\xrightharpoonup{}\\xrightharpoondown{}"
           "\\xleftharpoonup{}\\xleftharpoondown{}"
        << "\u2194\u21D0\u21D4\u21CB\u21A6\u21AA\u21A9\u21C0\u21C1\u21BC\u21BD";
    QTest::newRow("scripts on a stack") << "\\xrightarrow{a}^{2}_{1}"
                                        << "\u2192a12";
    // The braces around [x] keep its closing bracket from ending the optional argument; without
    // them the argument would end at the first ].
    QTest::newRow("bracket in an arrow's text") << "\\xrightarrow[{[x]}]{}"
                                                << "\u2192[x]";
    QTest::newRow("enclosures")
        << "\\boxed{x}\\cancel{y}\\bcancel{z}\\xcancel{w}\\enclose{circle, box}[mathcolor=red]{v}"
        << "xyzwv";
    QTest::newRow("style switches")
        << "a\\displaystyle\\frac{1}{2}{\\textstyle b}{\\scriptstyle c}{\\scriptscriptstyle d}"
        << "a12bcd";
    // The switch is all there is for the exponent. That counts as an empty script and not as a
    // missing argument, so the formula is valid.
    QTest::newRow("style switch as a script") << "x^\\displaystyle"
                                              << "x";
    QTest::newRow("style switch in a cell") << "\\begin{matrix}\\displaystyle\\frac{1}{2} & b\\end{matrix}"
                                            << "12b";
  }

  void typesets() {
    QFETCH(QString, tex);
    QFETCH(QString, visible);
    const Formula f = tf(tex, true);
    QVERIFY2(f.ok(), qPrintable(f.error()));
    // Explicit spaces appear in the text as space characters of several widths: U+2003 is the em
    // space, U+2009 the thin space and U+00A0 the no-break space. They are taken out so that the
    // rows compare only the readable characters.
    const QString shown = f.visibleText().remove(' ').remove(QChar(0x2003)).remove(QChar(0x2009)).remove(QChar(0xA0));
    QString expected = visible;
    // The expected texts contain only ordinary spaces, written for the reader of the table, so
    // removing those is enough to bring both sides to the same form.
    expected.remove(' ');
    QCOMPARE(shown, expected);
  }
};

// Paints a sheet of formulas for a person to look at, and checks that every formula's ink
// lies inside the box it reports.
class TexmathSheetTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY(loadFont()); }

  void sheet() {
    const QStringList formulas = {
        "x=\\frac{-b\\pm \\sqrt{b^{2}-4ac}}{2a}",
        "\\sum_{i=1}^{n}i=\\frac{n\\left(n+1\\right)}{2}",
        "\\int_{0}^{\\infty}e^{-x^{2}}dx=\\frac{\\sqrt{\\pi}}{2}",
        "\\lim_{x\\to 0}\\frac{\\sin x}{x}=1",
        "\\left(\\frac{\\frac{a}{b}}{\\frac{c}{d}}\\right)\\left[\\frac{1}{2}\\right]\\left|x\\right|",
        "\\begin{pmatrix}1 & 0 & 2\\\\0 & 1 & 3\\end{pmatrix}\\begin{vmatrix}a & b\\\\c & d\\end{vmatrix}",
        "\\begin{bmatrix}x_{11} & x_{12} & \\\\x_{21} & x_{22} & \\end{bmatrix}",
        "{}_{92}^{238}U\\rightarrow {}_{90}^{234}Th+{}_{2}^{4}He",
        "\\sqrt[3]{x^{3}+y^{3}}\\quad \\sqrt{\\frac{a}{b}}",
        "7\\overline{)1234}",
        "\\sin ^{2}\\theta +\\cos ^{2}\\theta =1,\\quad \\sech x, \\csch x",
        "\\text{Speed}=\\frac{\\text{distance}}{\\text{time}}\\text{ at 20\\% of }\u20A6500",
        "\\alpha\\beta\\gamma\\delta\\epsilon\\theta\\lambda\\mu\\pi\\sigma\\phi\\omega\\;\\Gamma\\Delta\\Omega",
        "a\\le b\\ge c\\ne d\\approx e\\equiv f\\Rightarrow g\\in A\\subset B\\cup C",
        "\\left(\\frac{\\frac{\\frac{a}{b}}{c}}{\\frac{d}{\\frac{e}{f}}}\\right)\\left\\{x\\right\\}",
        "x^{y^{z}}+x_{i_{j}}+\\phantom{abc}|",
        "CaCO_{3}\\xrightarrow{\\text{heat}}CaO+CO_{2}\\quad "
        "N_{2}+3H_{2}\\xrightleftharpoons[\\text{Fe}]{450^{\\circ}}2NH_{3}",
        "f\\overset{\\text{def}}{=}g\\quad a\\underset{5}{\\equiv}b\\quad \\overrightarrow{AB}+\\overleftarrow{CD}",
        "\\boxed{x=2}\\;\\cancel{y}\\;\\xcancel{z}\\;\\enclose{circle}{3}\\;\\enclose{roundedbox}{\\frac{a}{b}}",
        "\\underbrace{a+b+c}_{n}\\overbrace{x+y}^{2}\\quad{\\textstyle\\sum_{i}^{n}}\\;{\\displaystyle\\frac{1}{2}}",
    };
    // A plain red tells the formula apart from the grey boxes and the blue baseline on the sheet.
    // The check further down also uses it: red mixed with white keeps green and blue equal, which
    // makes a foreign colour easy to see.
    const QColor ink(200, 0, 0);
    const int margin = 12;
    QList<Formula> typeset;
    int height = margin, width = 0;
    for (const QString& tex : formulas) {
      // Adds the inline and then the display form of each formula, so the list holds pairs: an
      // even index is inline and the next one is the same formula in display style. The loops with
      // a step of 2 count on that.
      for (const bool display : {false, true}) {
        const Formula f = Formula::typeset(tex, 22, display);
        QVERIFY2(f.ok(), qPrintable(tex + ": " + f.error()));
        typeset.push_back(f);
      }
    }
    for (int i = 0; i < typeset.size(); i += 2) {
      height += int(std::ceil(std::max(typeset[i].ascent() + typeset[i].descent(),
                                       typeset[i + 1].ascent() + typeset[i + 1].descent()))) +
                margin;
      // Matches the drawing below: the second formula starts at two margins plus the first width
      // plus 40, and one more margin follows it, which makes 3 * 12 + 40 = 76 px beside the two
      // widths.
      width = std::max(width, int(typeset[i].width() + typeset[i + 1].width()) + 3 * margin + 40);
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    qreal y = margin;
    for (int i = 0; i < typeset.size(); i += 2) {
      const Formula& a = typeset[i];
      const Formula& b = typeset[i + 1];
      const qreal ascent = std::max(a.ascent(), b.ascent());
      const qreal x2 = margin * 2 + a.width() + 40;
      // The boxes in light grey, the baseline in blue.
      p.fillRect(QRectF(margin, y + ascent - a.ascent(), a.width(), a.ascent() + a.descent()), QColor(235, 235, 235));
      p.fillRect(QRectF(x2, y + ascent - b.ascent(), b.width(), b.ascent() + b.descent()), QColor(235, 235, 235));
      // floor puts the line onto one whole pixel row, so it stays a sharp blue line even when y
      // and the ascent add up to a fraction.
      p.fillRect(QRectF(margin, std::floor(y + ascent), width - 2 * margin, 1), QColor(150, 180, 255));
      a.paint(&p, QPointF(margin, y + ascent), ink);
      b.paint(&p, QPointF(x2, y + ascent), ink);
      y += std::max(a.ascent() + a.descent(), b.ascent() + b.descent()) + margin;
    }
    p.end();
    // The name is the same on each run, so the last sheet replaces the one before. The path goes
    // into the log so that it can be found and opened.
    const QString out = QDir::temp().filePath("texmath_sheet.png");
    QVERIFY(sheet.save(out));
    qInfo("formula sheet: %s", qPrintable(out));

    // Each formula alone: ink within its box, in the colour asked for.
    for (const Formula& f : typeset) {
      const int m = 6;
      QImage img(int(std::ceil(f.width())) + 2 * m, int(std::ceil(f.ascent() + f.descent())) + 2 * m,
                 QImage::Format_RGB32);
      img.fill(Qt::white);
      QPainter q(&img);
      f.paint(&q, QPointF(m, m + f.ascent()), ink);
      q.end();
      int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
      bool otherColour = false;
      for (int yy = 0; yy < img.height(); ++yy) {
        for (int xx = 0; xx < img.width(); ++xx) {
          const QRgb c = img.pixel(xx, yy);
          if (c == qRgb(255, 255, 255)) continue;
          // Red over white gives mixtures such as (228, 128, 128) at half cover: green equals
          // blue, and red isn't below green. A pixel that breaks either rule got a colour nobody
          // asked for, for example from a part painted in black.
          if (qGreen(c) != qBlue(c) || qRed(c) < qGreen(c)) otherColour = true;
          // With this red, the difference between red and green grows from 0 on white to 200 at
          // full cover, so a limit of 100 leaves out pixels covered by less than half. Edges that
          // fade out past the box are thus not counted as ink outside it.
          if (qRed(c) - qGreen(c) < 100) continue;  // faint antialiasing
          left = std::min(left, xx);
          right = std::max(right, xx);
          top = std::min(top, yy);
          bottom = std::max(bottom, yy);
        }
      }
      QVERIFY(right >= 0);
      QVERIFY(!otherColour);
      const QString where = f.visibleText();
      // The formula starts at the margin of 6, and 2 px of overhang are allowed on each side: ink
      // may begin at column 4 at the earliest. The margin is wide enough that ink further out is
      // still in the picture and gets noticed.
      QVERIFY2(left >= m - 2 && right <= m + f.width() + 2, qPrintable(where));
      QVERIFY2(top >= m - 2 && bottom <= m + f.ascent() + f.descent() + 2, qPrintable(where));
    }
  }
};

// Objects like these are set up in the order in which they are written in one source file, and
// main runs the classes in the order they were added. TexmathFontTest must stay first, since each
// of the others loads the font and unusableFilesAreRefused would then skip.
WF_REGISTER_TEST(TexmathFontTest)
WF_REGISTER_TEST(TexmathLayoutTest)
WF_REGISTER_TEST(TexmathPlacementTest)
WF_REGISTER_TEST(TexmathErrorTest)
WF_REGISTER_TEST(TexmathInputTest)
WF_REGISTER_TEST(TexmathRobustnessTest)
WF_REGISTER_TEST(TexmathSheetTest)

#include "texmath_tests.moc"
