// The TeX parser and layout.
#include "fuzz_support.h"

#include "texmath/texmath.h"

#include <QImage>
#include <QPainter>

// Typesets the input as TeX at size 16, first inline and then as display, and paints the results
// that are not too large. If the font cannot be set on the first call, every input returns at
// once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    wf::fuzz::ensureGuiApplication();
    return texmath::setMathFont("/usr/share/texmf/fonts/opentype/public/lm-math/latinmodern-math.otf");
  }();
  if (!ready || size > 2048) return 0;
  const QString tex = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  for (bool display : {false, true}) {
    const auto formula = texmath::Formula::typeset(tex, 16, display);
    (void)formula.visibleText();
    // A formula 4000 or more wide or high is still laid out, only not painted.
    if (formula.ok() && formula.width() < 4000 && formula.ascent() + formula.descent() < 4000) {
      QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
      QPainter painter(&image);
      formula.paint(&painter, QPointF(0, 4), Qt::black);
    }
  }
  return 0;
}
