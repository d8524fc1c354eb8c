// Typesetting time per formula over a list of formulas like those the question bank holds.
// Prints the median and the worst per-formula time. Then the paint time of the same formulas
// into an image at 19 px (again in place, as a view repaints, and at a new place, as the first
// paint where a formula stands), and typesetting plus painting of stretched arrows and braces,
// text stacked over operators, fences and enclosures. Beside each figure, in the same run, the
// baseline: the formula's TeX text set (QTextLayout) and drawn as plain text in the math font at
// the same size, Qt's own cost for text of that length.
//
// Then rows of thousands of atoms, read and laid out apart: the time a doubling of the row takes
// against the row before, beside plain text of the same length.
//
// Last, where it puts pre-scripts, accents and the room around a plus sign, in pixels.
//
// Usage: bench_texmath [--rounds N] [--placements] [formula ...]; formulas given are timed like
// the last list; --placements prints only the placements.
#include "texmath/layout.h"
#include "texmath/math_font.h"
#include "texmath/parser.h"
#include "texmath/texmath.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

const char* const kFormulas[] = {
    "x^{2}+5x+6=0",
    "\\frac{a}{b}",
    "x_{i}^{2}",
    "\\sqrt{b^{2}-4ac}",
    "x=\\frac{-b\\pm \\sqrt{b^{2}-4ac}}{2a}",
    "\\sqrt[3]{x}",
    "\\left(a, b\\right)",
    "\\begin{matrix}a & b & \\\\c & d & \\end{matrix}",
    "{}_{92}^{238}U",
    "\\sin \\theta +\\cos \\theta",
    "\\int_{0}^{1}x^{2}dx",
    "\\sum_{i=1}^{n}i=\\frac{n\\left(n+1\\right)}{2}",
    "\\lim_{x\\to 0}\\frac{\\sin x}{x}=1",
    "\\log_{10}100=2",
    "\\left(\\frac{1}{2}\\right)^{3}",
    "2H_{2}+O_{2}\\rightarrow 2H_{2}O",
    "\\overline{)1234}",
    "P\\left(A\\cup B\\right)=P(A)+P(B)-P(A\\cap B)",
    "\\text{Area}=\\pi r^{2}",
    "v^{2}=u^{2}+2as",
};

// Stretched arrows and braces (painted as one outline), text over an arrow and over "=",
// the differential d, a closed interval, enclosures, bold and a style switch, as the MathML
// converter writes them.
const char* const kStretchedAndStacked[] = {
    "\\overrightarrow{AB}",
    "\\underbrace{\\hspace{15.8em}}",  // 300 px wide at 19 px
    "\\mathrm{Ca}\\mathrm{C}\\mathrm{O}_{3}\\xrightarrow{\\text{heat}}\\mathrm{CaO}+\\mathrm{C}\\mathrm{O}_{2}",
    "f\\overset{\\text{def}}{=}g",
    "\\int_{0}^{1}f(x)\\mathrm{d}x",
    "\\left[0; 1\\right]",
    "\\boxed{x=2}",
    "\\cancel{x}",
    "\\boldsymbol{F}=m\\mathbf{a}",
    "{\\textstyle\\sum_{i=1}^{n}i}",
};

constexpr qreal kPixelSize = 19;

double usSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1000.0; }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Median microseconds of `rounds` runs of work; prepare runs before each, untimed.
double medianUs(int rounds, const std::function<void()>& work, const std::function<void()>& prepare = {}) {
  std::vector<double> times;
  times.reserve(std::size_t(rounds));
  for (int i = 0; i < rounds; ++i) {
    if (prepare) prepare();
    QElapsedTimer t;
    t.start();
    work();
    times.push_back(usSince(t));
  }
  return median(std::move(times));
}

// The baseline: the TeX text as one line of plain text in the math font.
struct PlainText {
  QFont font;
  double layoutUs = 0, paintUs = 0;
};

void layOut(QTextLayout& layout) {
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);
  layout.endLayout();
}

QImage canvas(qreal width, qreal height) {
  QImage image(int(std::ceil(width)) + 8, int(std::ceil(height)) + 8, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

void timeBaseline(const QString& tex, int rounds, PlainText& base) {
  base.layoutUs = medianUs(rounds, [&] {
    QTextLayout layout(tex, base.font);
    layOut(layout);
  });
  QTextLayout layout(tex, base.font);
  layOut(layout);
  QImage image = canvas(layout.boundingRect().width(), layout.boundingRect().height());
  QPainter painter(&image);
  painter.setPen(Qt::black);
  layout.draw(&painter, QPointF(4, 4));  // the glyph cache filled, as for the formula
  base.paintUs = medianUs(rounds, [&] { layout.draw(&painter, QPointF(4, 4)); });
}

// Median time of painting a typeset formula again where it was painted before, as a view
// repaints it, into an image of its size with one painter open for all.
double timePaint(const texmath::Formula& formula, int rounds) {
  QImage image = canvas(formula.width(), formula.ascent() + formula.descent());
  QPainter painter(&image);
  const QPointF origin(4, 4 + std::round(formula.ascent()));
  formula.paint(&painter, origin, Qt::black);
  return medianUs(rounds, [&] { formula.paint(&painter, origin, Qt::black); });
}

// The same, each time at a new place (whole pixels apart, so the glyphs' images are the same):
// what a formula costs the first time it is painted where it stands.
double timePaintAtNewPlaces(const texmath::Formula& formula, int rounds) {
  QImage image = canvas(formula.width() + rounds + 1, formula.ascent() + formula.descent());
  QPainter painter(&image);
  QPointF origin(4, 4 + std::round(formula.ascent()));
  formula.paint(&painter, origin, Qt::black);
  return medianUs(rounds, [&] { formula.paint(&painter, origin += QPointF(1, 0), Qt::black); });
}

void printSummary(const char* what, const std::vector<double>& times, const std::vector<double>& base,
                  const char* baseWhat) {
  std::vector<double> sorted = times, baseSorted = base;
  std::sort(sorted.begin(), sorted.end());
  std::sort(baseSorted.begin(), baseSorted.end());
  const double m = sorted[sorted.size() / 2], b = baseSorted[baseSorted.size() / 2];
  std::printf("%s per formula: median %.1f us, worst %.1f us over %zu formulas\n", what, m, sorted.back(),
              sorted.size());
  std::printf("  baseline, %s: median %.1f us, worst %.1f us\n", baseWhat, b, baseSorted.back());
  std::printf("  ratio of medians, %s / baseline: %.2f\n", what, m / b);
}

}  // namespace

// Rows of n atoms, as the MathML converter writes a long row: read, laid out, and both, each the
// median of five; beside it, plain text of the same length laid out by Qt.
void longRows() {
  const texmath::MathFont* font = texmath::MathFont::instance();
  for (const char* unit : {"x+1+", "wxyz"}) {
    std::printf("\none row of n atoms (%s repeated), median of 5: read, laid out, both; baseline plain text\n", unit);
    double before = 0;
    int beforeAtoms = 0;
    for (const int atoms : {4000, 8000, 16000, 40000}) {
      const QString tex = QString::fromLatin1(unit).repeated(atoms / 4);
      texmath::ParseResult parsed;
      const double readUs = medianUs(5, [&] { parsed = texmath::parseTex(tex); });
      const double layoutUs = medianUs(5, [&] { (void)texmath::layoutFormula(parsed.list, *font, kPixelSize, true); });
      const double bothUs = medianUs(5, [&] { (void)texmath::Formula::typeset(tex, kPixelSize, true); });
      PlainText base;
      base.font.setPixelSize(int(kPixelSize));
      const double plainUs = medianUs(5, [&] {
        QTextLayout layout(tex, base.font);
        layOut(layout);
      });
      std::printf("  %5d atoms: read %8.2f ms, laid out %8.2f ms, both %8.2f ms", atoms, readUs / 1e3, layoutUs / 1e3,
                  bothUs / 1e3);
      if (before > 0)
        std::printf(", x%.2f per doubling", std::pow(bothUs / before, 1 / std::log2(double(atoms) / beforeAtoms)));
      std::printf("; plain text %7.2f ms\n", plainUs / 1e3);
      before = bothUs;
      beforeAtoms = atoms;
    }
  }
}

// Where the typesetter puts things, in pixels, beside where they belong: pre-scripts against
// their base, an accented character's width against the bare one's, the room either side of a
// plus sign after a unit and after a letter.
void placements() {
  const texmath::MathFont* font = texmath::MathFont::instance();
  const auto layOut = [&](const QString& tex, qreal px) {
    return texmath::layoutFormula(texmath::parseTex(tex).list, *font, px, true);
  };
  const auto rightOf = [&](const texmath::PlacedGlyph& g, bool italic) {
    const texmath::GlyphMetrics m = font->metrics(g.glyph);
    return g.x + (m.advance + (italic ? m.italic : 0)) * g.pixelSize / font->unitsPerEm();
  };
  std::printf("\npre-scripts at 21 px: right edges of the pre-subscript and pre-superscript, left edge of the base\n");
  const char* const nuclides[][3] = {
      {"92", "235", "\\mathrm{U}"}, {"6", "14", "\\mathrm{C}"}, {"-1", "0", "e"}, {"2", "4", "\\mathrm{He}"}};
  for (const auto& n : nuclides) {
    const QString sub = n[0], sup = n[1];
    const QString tex = "{}_{" + sub + "}^{" + sup + "} " + QString::fromLatin1(n[2]) + " ";
    const texmath::Box box = layOut(tex, 21);
    const qreal subRight = rightOf(box.glyphs[size_t(sub.size() - 1)], false);
    const qreal supRight = rightOf(box.glyphs[size_t(sub.size() + sup.size() - 1)], false);
    const qreal baseLeft = box.glyphs[size_t(sub.size() + sup.size())].x;
    std::printf(
        "  %-24s sub ends %7.2f, sup ends %7.2f, base starts %7.2f: largest gap %.2f px\n", qPrintable(tex), subRight,
        supRight, baseLeft,
        std::max({std::abs(subRight - supRight), std::abs(subRight - baseLeft), std::abs(supRight - baseLeft)}));
  }
  std::printf("\naccented characters at 20 px: width accented, width bare, difference\n");
  for (const char* accent : {"dot", "hat", "vec", "bar"}) {
    std::printf(" ");
    for (const char* base : {"4", "6", "i", "j", "f", "v"}) {
      const qreal accented = texmath::Formula::typeset(QString("\\%1{%2}").arg(accent, base), 20, true).width();
      const qreal bare = texmath::Formula::typeset(QString::fromLatin1(base), 20, true).width();
      std::printf(" \\%s{%s} %.2f/%.2f (%+.2f)", accent, base, accented, bare, accented - bare);
    }
    std::printf("\n");
  }
  // The last as an operator name: what a unit was set as before.
  std::printf("\nroom either side of + at 20 px, between the characters' boxes\n");
  for (const char* tex : {"2\\mathrm{mol}+3\\mathrm{mol}", "2x+3x", "2\\operatorname{mol}+3\\operatorname{mol}"}) {
    const texmath::Box box = layOut(QString::fromLatin1(tex), 20);
    const quint32 plus = font->glyphFor('+');
    for (size_t i = 1; i + 1 < box.glyphs.size(); ++i)
      if (box.glyphs[i].glyph == plus)
        std::printf("  %-28s left %.3f px, right %.3f px\n", tex, box.glyphs[i].x - rightOf(box.glyphs[i - 1], true),
                    box.glyphs[i + 1].x - rightOf(box.glyphs[i], true));
  }
}

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  int rounds = 200;
  bool placementsOnly = false;
  std::vector<QString> given;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--placements") == 0) placementsOnly = true;
    else given.push_back(QString::fromUtf8(argv[i]));
  }
  QString font = qEnvironmentVariable("WF_ASSETS_DIR") + "/assets/fonts/latinmodern-math.otf";
  if (!QFile::exists(font)) font = "/usr/share/texmf/fonts/opentype/public/lm-math/latinmodern-math.otf";
  if (!texmath::setMathFont(font)) {
    std::fprintf(stderr, "cannot load the math font %s\n", qPrintable(font));
    return 1;
  }
  PlainText base;
  const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(font));
  if (families.isEmpty()) {
    std::fprintf(stderr, "cannot add the math font %s for the baseline\n", qPrintable(font));
    return 1;
  }
  base.font = QFont(families.first());
  base.font.setPixelSize(int(kPixelSize));
  if (placementsOnly) {
    placements();
    return 0;
  }
  for (const char* f : kFormulas) texmath::Formula::typeset(QString::fromUtf8(f), 19, true);

  std::vector<double> perFormula;
  std::vector<texmath::Formula> typeset;
  for (const char* f : kFormulas) {
    const QString tex = QString::fromUtf8(f);
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
      QElapsedTimer t;
      t.start();
      const texmath::Formula formula = texmath::Formula::typeset(tex, 19, true);
      times.push_back(double(t.nsecsElapsed()) / 1000.0);
      if (!formula.ok()) {
        std::fprintf(stderr, "error in %s: %s\n", f, qPrintable(formula.error()));
        return 1;
      }
    }
    typeset.push_back(texmath::Formula::typeset(tex, 19, true));
    std::sort(times.begin(), times.end());
    perFormula.push_back(times[times.size() / 2]);
    std::printf("%8.1f us  %s\n", times[times.size() / 2], f);
  }
  std::sort(perFormula.begin(), perFormula.end());
  std::printf("typeset per formula: median %.1f us, worst %.1f us over %zu formulas\n",
              perFormula[perFormula.size() / 2], perFormula.back(), perFormula.size());

  // The same-run baseline of the typesetting above, and the paint of the same formulas.
  std::vector<double> baseLayout, paint, placed, basePaint;
  std::printf(
      "\npaint at %g px into an image, median of %d paints: again in place, at a new place "
      "(baseline: the TeX text drawn as plain text)\n",
      kPixelSize, rounds);
  for (std::size_t i = 0; i < typeset.size(); ++i) {
    timeBaseline(QString::fromUtf8(kFormulas[i]), rounds, base);
    baseLayout.push_back(base.layoutUs);
    basePaint.push_back(base.paintUs);
    paint.push_back(timePaint(typeset[i], rounds));
    placed.push_back(timePaintAtNewPlaces(typeset[i], rounds));
    std::printf("%8.1f us  %8.1f us  (baseline %6.1f us)  %s\n", paint.back(), placed.back(), basePaint.back(),
                kFormulas[i]);
  }
  std::printf("  typeset baseline, the same TeX texts laid out as plain text: median %.1f us, worst %.1f us\n",
              median(baseLayout), *std::max_element(baseLayout.begin(), baseLayout.end()));
  std::printf("  ratio of medians, typeset / baseline: %.2f\n", perFormula[perFormula.size() / 2] / median(baseLayout));
  printSummary("paint", paint, basePaint, "the same TeX texts drawn as plain text");
  printSummary("paint at a new place", placed, basePaint, "the same TeX texts drawn as plain text");

  // Typeset and paint together, one figure per formula; a tree that cannot read a formula says so.
  const auto typesetAndPaint = [&](const std::vector<QString>& list, const char* title) {
    std::printf(
        "\n%s: typeset, paint again in place, paint at a new place, total of typeset and new place,\n"
        "  at %g px, medians of %d (baseline: plain text laid out + drawn)\n",
        title, kPixelSize, rounds);
    std::printf("  typeset     paint new place     total  baseline\n");
    std::vector<double> totals, baseTotals;
    for (const QString& tex : list) {
      const texmath::Formula formula = texmath::Formula::typeset(tex, kPixelSize, true);
      if (!formula.ok()) {
        std::printf("  cannot typeset %s: %s\n", qPrintable(tex), qPrintable(formula.error()));
        continue;
      }
      const double typesetUs = medianUs(rounds, [&] { (void)texmath::Formula::typeset(tex, kPixelSize, true); });
      const double paintUs = timePaint(formula, rounds);
      const double placedUs = timePaintAtNewPlaces(formula, rounds);
      timeBaseline(tex, rounds, base);
      totals.push_back(typesetUs + placedUs);
      baseTotals.push_back(base.layoutUs + base.paintUs);
      std::printf("%9.1f %9.1f %9.1f %9.1f %9.1f us  %s\n", typesetUs, paintUs, placedUs, totals.back(),
                  baseTotals.back(), qPrintable(tex));
    }
    if (!totals.empty()) printSummary("typeset + paint", totals, baseTotals, "plain text laid out + drawn");
  };
  std::vector<QString> stacked;
  for (const char* f : kStretchedAndStacked) stacked.push_back(QString::fromUtf8(f));
  typesetAndPaint(stacked, "stretched, stacked, fenced and enclosed");
  if (!given.empty()) typesetAndPaint(given, "given formulas");
  longRows();
  placements();
  return 0;
}
