#include "texmath/texmath.h"

#include "texmath/box.h"
#include "texmath/layout.h"
#include "texmath/math_font.h"
#include "texmath/parser.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <mutex>
#include <tuple>

namespace texmath {

struct FormulaData {
  bool ok = true;
  QString error;
  Box box;
};

bool setMathFont(const QString& otfPath) { return MathFont::load(otfPath); }

namespace {

// The contours of a glyph's outline made of horizontal bars only ("=", the minus sign: each
// contour long and flat, with level straight edges along its top and its bottom, whatever its
// ends), relative to the glyph's origin; empty for every other glyph.
std::vector<QPainterPath> horizontalBarsOf(const QPainterPath& path) {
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

// What painting needs of a glyph at one size: its outline and its bars.
struct GlyphOutline {
  QPainterPath path;
  std::vector<QPainterPath> bars;
};

// One part of an assembly as placed on the painter: its glyph and where its origin lands.
using PlacedPart = std::tuple<quint32, qreal, qreal>;

// An assembly's parts as one outline, and the (top, bottom) rows of its parts that are bars
// alone, both where the parts are placed.
struct AssemblyOutline {
  QPainterPath shape;
  std::vector<std::pair<qreal, qreal>> bars;
};

// Outlines read once per glyph and size, and assemblies joined once per place they are drawn
// at: FreeType loads an outline afresh for every pathForGlyph, and the union of an assembly's
// parts is the costliest step of a paint, so every repaint would do both again. An assembly is
// kept by where its parts land rather than moved from elsewhere, so that its outline is the very
// one the union gives there.
class OutlineCache {
 public:
  // raw is the font the glyph is drawn with.
  GlyphOutline glyph(const QRawFont& raw, FontId font, quint32 glyph) {
    const GlyphKey key{font, raw.pixelSize(), glyph};
    {
      std::lock_guard lock(mutex_);
      if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    }
    GlyphOutline made;
    made.path = (font == FontId::Math ? MathFont::instance()->outlineFont(raw.pixelSize()) : raw).pathForGlyph(glyph);
    made.bars = horizontalBarsOf(made.path);
    std::lock_guard lock(mutex_);
    if (glyphs_.size() >= kMaxGlyphs) glyphs_.clear();  // sizes beyond reason: start again
    return glyphs_.emplace(key, std::move(made)).first->second;
  }

  AssemblyOutline assembly(const QRawFont& raw, const std::vector<PlacedPart>& parts) {
    // A place beyond numbers would not order as a key.
    const bool keep = std::all_of(parts.begin(), parts.end(), [](const PlacedPart& p) {
      return std::isfinite(std::get<1>(p)) && std::isfinite(std::get<2>(p));
    });
    if (!keep) return join(raw, parts);
    AssemblyKey key{raw.pixelSize(), parts};
    {
      std::lock_guard lock(mutex_);
      if (const auto it = assemblies_.find(key); it != assemblies_.end()) return it->second;
    }
    AssemblyOutline made = join(raw, parts);
    std::lock_guard lock(mutex_);
    if (assemblies_.size() >= kMaxAssemblies) assemblies_.clear();
    return assemblies_.emplace(std::move(key), std::move(made)).first->second;
  }

 private:
  AssemblyOutline join(const QRawFont& raw, const std::vector<PlacedPart>& parts) {
    AssemblyOutline made;
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    for (const auto& [index, x, y] : parts) {
      const GlyphOutline g = glyph(raw, FontId::Math, index);
      shape.addPath(g.path.translated(x, y));
      for (const QPainterPath& bar : g.bars) {
        const QRectF r = bar.boundingRect().translated(x, y);
        if (std::find(made.bars.begin(), made.bars.end(), std::make_pair(r.top(), r.bottom())) == made.bars.end())
          made.bars.emplace_back(r.top(), r.bottom());
      }
    }
    // Filled as one outline: a rasterizer adds up the coverage of overlapping outlines, which
    // would darken every joint of a line thinner than a pixel.
    made.shape = shape.simplified();
    return made;
  }

  using GlyphKey = std::tuple<FontId, qreal, quint32>;
  using AssemblyKey = std::pair<qreal, std::vector<PlacedPart>>;
  static constexpr std::size_t kMaxGlyphs = 4096, kMaxAssemblies = 512;
  std::mutex mutex_;
  std::map<GlyphKey, GlyphOutline> glyphs_;
  std::map<AssemblyKey, AssemblyOutline> assemblies_;
};

OutlineCache& outlines() {
  static OutlineCache cache;
  return cache;
}

// Moves the points of an outline up or down (by under a pixel) so that the edges of each of
// its horizontal bars, given as (top, bottom) in the path's coordinates, fall on whole device
// rows at least one row apart: between a bar's edges the outline stretches, elsewhere it follows
// the nearest edge, so the bars turn crisp and the rest keeps its shape.
void snapBarRows(QPainterPath& path, std::vector<std::pair<qreal, qreal>> bars, qreal deviceDy) {
  if (bars.empty()) return;
  std::sort(bars.begin(), bars.end());
  std::vector<std::pair<qreal, qreal>> knots;  // (from, to), both increasing
  for (const auto& [top, bottom] : bars) {
    if (!knots.empty() && top <= knots.back().first) continue;  // overlapping bars: the first rules
    qreal to = std::round(top + deviceDy) - deviceDy;
    if (!knots.empty()) to = std::max(to, knots.back().second);
    knots.emplace_back(top, to);
    knots.emplace_back(bottom, to + std::max<qreal>(1, std::round(bottom - top)));
  }
  const auto map = [&](qreal y) {
    if (y <= knots.front().first) return y + knots.front().second - knots.front().first;
    if (y >= knots.back().first) return y + knots.back().second - knots.back().first;
    std::size_t i = 1;
    while (knots[i].first < y) ++i;
    const auto& [f0, t0] = knots[i - 1];
    const auto& [f1, t1] = knots[i];
    return f1 > f0 ? t0 + (y - f0) * (t1 - t0) / (f1 - f0) : t0;
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    path.setElementPositionAt(i, e.x, map(e.y));
  }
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
QString Formula::missingCharacters() const { return d->box.missing; }

void Formula::paint(QPainter* painter, QPointF origin, const QColor& colour) const {
  const MathFont* font = MathFont::instance();
  if (!painter || !font || !d->ok) return;
  const Box& box = d->box;
  painter->save();
  painter->setPen(colour);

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

  // An assembly is one shape: the union of its parts (their outlines wind the same way), so
  // where they overlap the ink is neither doubled nor seamed, and the whole moves to a pixel
  // row as one.
  std::vector<bool> done(box.glyphs.size(), false);
  for (std::size_t i = 0; i + 1 < box.glyphs.size(); ++i) {
    if (!box.glyphs[i + 1].joinsPrevious || box.glyphs[i].font != FontId::Math) continue;
    const PlacedGlyph& first = box.glyphs[i];
    const QRawFont raw = font->rawFont(first.pixelSize);
    const qreal dy = glyphY(first.y) - first.y;
    std::size_t end = i + 1;
    while (end < box.glyphs.size() && box.glyphs[end].joinsPrevious) ++end;
    std::vector<PlacedPart> parts;
    for (std::size_t j = i; j < end; ++j) {
      const PlacedGlyph& g = box.glyphs[j];
      done[j] = true;
      const QPointF at = origin + QPointF(g.x, g.y + dy);
      parts.emplace_back(g.glyph, at.x(), at.y());
    }
    i = end - 1;
    if (!raw.isValid()) continue;
    AssemblyOutline outline = outlines().assembly(raw, parts);
    QPainterPath shape = std::move(outline.shape);
    std::vector<std::pair<qreal, qreal>> bars;  // the rows of the parts that are bars alone
    if (snapGlyphs) bars = std::move(outline.bars);
    snapBarRows(shape, std::move(bars), deviceDy);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->fillPath(shape, colour);
    painter->restore();
  }

  // One glyph run per font and size, in the order the sizes first appear.
  for (std::size_t i = 0; i < box.glyphs.size(); ++i) {
    if (done[i]) continue;
    const PlacedGlyph& first = box.glyphs[i];
    QList<quint32> indexes;
    QList<QPointF> positions;
    QRawFont raw = first.font == FontId::Math ? font->rawFont(first.pixelSize) : font->fallbackRawFont(first.pixelSize);
    for (std::size_t j = i; j < box.glyphs.size(); ++j) {
      const PlacedGlyph& g = box.glyphs[j];
      if (done[j] || g.font != first.font || g.pixelSize != first.pixelSize) continue;
      done[j] = true;
      if (snapGlyphs && raw.isValid()) {
        const std::vector<QPainterPath> bars = outlines().glyph(raw, first.font, g.glyph).bars;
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
    if (snap && r.height() > r.width() && r.width() > 0) {  // an upright rule: a frame's side
      rect.setLeft(std::round(rect.left()));
      rect.setWidth(std::max<qreal>(1, std::round(r.width())));
    } else if (snap) {
      rect.setTop(std::round(rect.top()));
      rect.setHeight(std::max<qreal>(1, std::round(r.height())));
    }
    painter->fillRect(rect, colour);
  }
  if (!box.strokes.empty()) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    for (const Stroke& s : box.strokes) {
      // Thinner than a pixel on a plain screen painter, a slanted line would fade to grey.
      QPen pen(colour, snap ? std::max<qreal>(1, s.width) : s.width);
      pen.setCapStyle(Qt::FlatCap);
      painter->setPen(pen);
      const QRectF around = QRectF(s.from, s.to).normalized().translated(origin);
      if (s.kind == Stroke::Line) painter->drawLine(s.from + origin, s.to + origin);
      else if (s.kind == Stroke::Ellipse) painter->drawEllipse(around);
      else painter->drawRoundedRect(around, around.height() / 5, around.height() / 5);
    }
    painter->restore();
  }
  if (!snappedBars.isEmpty()) {
    painter->setRenderHint(QPainter::Antialiasing, true);  // the rounded ends
    painter->fillPath(snappedBars, colour);
  }
  painter->restore();
}

}  // namespace texmath
