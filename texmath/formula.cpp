#include "texmath/texmath.h"

#include "texmath/box.h"
#include "texmath/layout.h"
#include "texmath/math_font.h"
#include "texmath/parser.h"

#include <QGlyphRun>
#include <QPainter>

#include <cmath>
#include <exception>

namespace texmath {

struct FormulaData {
  bool ok = true;
  QString error;
  Box box;
};

bool setMathFont(const QString& otfPath) { return MathFont::load(otfPath); }

Formula::Formula() : d(std::make_shared<FormulaData>()) {}
Formula::Formula(std::shared_ptr<const FormulaData> data) : d(std::move(data)) {}

Formula Formula::typeset(const QString& tex, qreal pixelSize, bool displayStyle) {
  auto data = std::make_shared<FormulaData>();
  const MathFont* font = MathFont::instance();
  if (!font) {
    data->ok = false;
    data->error = QStringLiteral("No math font is loaded");
    return Formula(std::move(data));
  }
  if (!(pixelSize > 0) || !std::isfinite(pixelSize)) {
    data->ok = false;
    data->error = QStringLiteral("Invalid font size");
    return Formula(std::move(data));
  }
  try {
    ParseResult parsed = parseTex(tex);
    if (!parsed.error.isEmpty()) {
      data->ok = false;
      data->error = parsed.error;
    } else {
      data->box = layoutFormula(parsed.list, *font, pixelSize, displayStyle);
    }
  } catch (const std::exception& e) {
    data->ok = false;
    data->error = QString::fromUtf8(e.what());
    data->box = Box();
  }
  return Formula(std::move(data));
}

bool Formula::ok() const { return d->ok; }
QString Formula::error() const { return d->error; }
qreal Formula::width() const { return d->box.width; }
qreal Formula::ascent() const { return d->box.ascent; }
qreal Formula::descent() const { return d->box.descent; }
QString Formula::visibleText() const { return d->box.text; }

void Formula::paint(QPainter* painter, QPointF origin, const QColor& color) const {
  const MathFont* font = MathFont::instance();
  if (!painter || !font || !d->ok) return;
  const Box& box = d->box;
  painter->save();
  painter->setPen(color);

  // On a plain screen painter, glyphs sit on whole pixel rows: a bar of "=" or "-" placed
  // between two rows would be smeared grey over both. Scaled painters get the exact places.
  const bool snapGlyphs = painter->transform().type() <= QTransform::TxTranslate;
  const qreal deviceDy = painter->transform().dy();
  const auto glyphY = [&](qreal y) {
    return snapGlyphs ? std::round(origin.y() + y + deviceDy) - origin.y() - deviceDy : y;
  };

  // One glyph run per font and size, in the order the sizes first appear.
  std::vector<bool> done(box.glyphs.size(), false);
  for (std::size_t i = 0; i < box.glyphs.size(); ++i) {
    if (done[i]) continue;
    const PlacedGlyph& first = box.glyphs[i];
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (std::size_t j = i; j < box.glyphs.size(); ++j) {
      const PlacedGlyph& g = box.glyphs[j];
      if (done[j] || g.font != first.font || g.pixelSize != first.pixelSize) continue;
      done[j] = true;
      indexes.push_back(g.glyph);
      positions.push_back(QPointF(g.x, glyphY(g.y)));
    }
    QRawFont raw = first.font == FontId::Math ? font->rawFont(first.pixelSize)
                                              : font->fallbackRawFont(first.pixelSize);
    if (!raw.isValid()) continue;
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter->drawGlyphRun(origin, run);
  }

  // On a plain screen painter, rules snap to whole pixels and stay at least one pixel thick so
  // thin bars stay crisp; scaled painters (print, high density) get them exactly.
  const bool snap = painter->transform().type() <= QTransform::TxTranslate;
  if (!snap) painter->setRenderHint(QPainter::Antialiasing, true);
  for (const QRectF& r : box.rules) {
    QRectF rect = r.translated(origin);
    if (snap) {
      rect.setTop(std::round(rect.top()));
      rect.setHeight(std::max<qreal>(1, std::round(r.height())));
    }
    painter->fillRect(rect, color);
  }
  painter->restore();
}

}  // namespace texmath
