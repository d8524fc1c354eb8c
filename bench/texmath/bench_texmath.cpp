// Typesetting time per formula over a list of formulas like those the question bank holds.
// Prints the median and the worst per-formula time.
#include "texmath/texmath.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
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

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QString font = qEnvironmentVariable("WF_ASSETS_DIR") + "/assets/fonts/latinmodern-math.otf";
  if (!QFile::exists(font))
    font = "/usr/share/texmf/fonts/opentype/public/lm-math/latinmodern-math.otf";
  if (!texmath::setMathFont(font)) {
    std::fprintf(stderr, "cannot load the math font %s\n", qPrintable(font));
    return 1;
  }
  for (const char* f : kFormulas) texmath::Formula::typeset(QString::fromUtf8(f), 19, true);

  const int rounds = 200;
  std::vector<double> perFormula;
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
    std::sort(times.begin(), times.end());
    perFormula.push_back(times[times.size() / 2]);
    std::printf("%8.1f us  %s\n", times[times.size() / 2], f);
  }
  std::sort(perFormula.begin(), perFormula.end());
  std::printf("typeset per formula: median %.1f us, worst %.1f us over %zu formulas\n",
              perFormula[perFormula.size() / 2], perFormula.back(), perFormula.size());
  return 0;
}
