#include "texmath/texmath.h"

#include "texmath/box.h"
#include "texmath/layout.h"
#include "texmath/math_font.h"
#include "texmath/parser.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <exception>

namespace texmath {

struct FormulaData {
  bool ok = true;
  QString error;
  Box box;
};

bool setMathFont(const QString& otfPath) { return MathFont::load(otfPath); }

namespace {

// The contours of a glyph made of horizontal bars only ("=", the minus sign: each contour
// long and flat, with level straight edges along its top and its bottom, whatever its ends),
// relative to the glyph's origin; empty for every other glyph.
std::vector<QPainterPath> horizontalBarsOf(const QRawFont& raw, quint32 glyph) {
  const QPainterPath path = raw.pathForGlyph(glyph);
  std::vector<QPainterPath> contours;
  QPainterPath current;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      if (!current.isEmpty()) contours.push_back(current);
      current = QPainterPath(QPointF(e.x, e.y));
    } else if (e.isLineTo()) {
      current.lineTo(e.x, e.y);
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
      current.cubicTo(QPointF(e.x, e.y), QPointF(c2.x, c2.y), QPointF(end.x, end.y));
      i += 2;
    } else {
      return {};
    }
  }
  if (!current.isEmpty()) contours.push_back(current);
  if (contours.empty()) return {};
  for (const QPainterPath& contour : contours) {
    const QRectF box = contour.boundingRect();
    if (!(box.height() > 0) || box.width() < 3 * box.height()) return {};
    bool top = false, bottom = false;
    for (int i = 1; i < contour.elementCount(); ++i) {
      const QPainterPath::Element e = contour.elementAt(i), p = contour.elementAt(i - 1);
      if (!e.isLineTo() || std::abs(e.y - p.y) > 0.01 || std::abs(e.x - p.x) < 0.5 * box.width()) continue;
      top = top || std::abs(e.y - box.top()) < 0.01;
      bottom = bottom || std::abs(e.y - box.bottom()) < 0.01;
    }
    if (!top || !bottom) return {};
  }
  return contours;
}

}  // namespace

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

  // On a plain screen painter, glyphs sit on whole pixel rows, so the formula shares the text's
  // baseline pixel. Scaled painters (print, high density) get the exact places.
  const bool snapGlyphs = painter->transform().type() <= QTransform::TxTranslate;
  const qreal deviceDy = painter->transform().dy();
  const auto glyphY = [&](qreal y) {
    return snapGlyphs ? std::round(origin.y() + y + deviceDy) - origin.y() - deviceDy : y;
  };
  // The bars of "=" and the minus sign, unhinted, land between pixel rows and smear over two
  // grey rows. On a plain screen painter each bar is stretched (by under a pixel) so that its
  // flat top and bottom edges fall on whole device rows, at least one row apart, as the
  // fraction rules are; its ends keep their shape.
  QPainterPath snappedBars;
  const auto addSnappedBar = [&](const QPainterPath& contour, QPointF at) {
    const QRectF box = contour.boundingRect();
    const qreal top = std::round(box.top() + at.y() + deviceDy) - deviceDy;
    const qreal height = std::max<qreal>(1, std::round(box.height()));
    const qreal scale = height / box.height();
    snappedBars.addPath(QTransform(1, 0, 0, scale, at.x(), top - box.top() * scale).map(contour));
  };

  // One glyph run per font and size, in the order the sizes first appear.
  std::vector<bool> done(box.glyphs.size(), false);
  for (std::size_t i = 0; i < box.glyphs.size(); ++i) {
    if (done[i]) continue;
    const PlacedGlyph& first = box.glyphs[i];
    QList<quint32> indexes;
    QList<QPointF> positions;
    QRawFont raw = first.font == FontId::Math ? font->rawFont(first.pixelSize)
                                              : font->fallbackRawFont(first.pixelSize);
    for (std::size_t j = i; j < box.glyphs.size(); ++j) {
      const PlacedGlyph& g = box.glyphs[j];
      if (done[j] || g.font != first.font || g.pixelSize != first.pixelSize) continue;
      done[j] = true;
      if (snapGlyphs && raw.isValid()) {
        const std::vector<QPainterPath> bars = horizontalBarsOf(raw, g.glyph);
        for (const QPainterPath& bar : bars) addSnappedBar(bar, origin + QPointF(g.x, g.y));
        if (!bars.empty()) continue;
      }
      indexes.push_back(g.glyph);
      positions.push_back(QPointF(g.x, glyphY(g.y)));
    }
    if (!raw.isValid() || indexes.isEmpty()) continue;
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
  if (!snappedBars.isEmpty()) {
    painter->setRenderHint(QPainter::Antialiasing, true);  // the rounded ends
    painter->fillPath(snappedBars, color);
  }
  painter->restore();
}

}  // namespace texmath
