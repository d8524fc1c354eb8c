/*
 * Loads a math font once for the whole process and answers questions about its glyphs in font
 * units. load publishes an opened font, and instance returns null until that has succeeded.
 * HarfBuzz reads the glyph measures and MATH data, while Qt raw fonts for given pixel sizes are
 * built from the same bytes. Both glyph metrics and raw fonts are filled on demand inside const
 * methods, the first under metricsMutex_, the second under rawMutex_. A character can also be
 * looked up in a system serif font, with its metrics converted to the same units.
 */
#include "texmath/math_font.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>

#include <hb-ot.h>
#include <hb.h>

#include <atomic>
#include <cmath>

namespace texmath {

namespace {
std::mutex loadMutex;
std::atomic<const MathFont*> loaded{nullptr};
}  // namespace

const MathFont* MathFont::instance() { return loaded.load(std::memory_order_acquire); }

bool MathFont::load(const QString& path) {
  std::lock_guard lock(loadMutex);
  // The first success wins: later calls return true without looking at their path. A failed load
  // leaves the pointer null, so another path can still be tried.
  if (loaded.load()) return true;
  auto* font = new MathFont;
  if (!font->open(path)) {
    delete font;
    return false;
  }
  // The release store pairs with the acquire load in instance, so a thread that sees the pointer
  // also sees everything open wrote.
  loaded.store(font, std::memory_order_release);  // kept for the whole process
  return true;
}

// Also runs when open gives up part way, hence the null tests. data_ is a member, so the bytes the
// blob points to outlive this body.
MathFont::~MathFont() {
  if (font_) hb_font_destroy(font_);
  if (face_) hb_face_destroy(face_);
  if (blob_) hb_blob_destroy(blob_);
}

bool MathFont::open(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  data_ = file.readAll();
  if (data_.isEmpty()) return false;
  // The blob borrows the bytes rather than copying them, so data_ must stay unmodified as long as
  // the blob lives.
  blob_ = hb_blob_create(data_.constData(), unsigned(data_.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  face_ = hb_face_create(blob_, 0);
  // HarfBuzz hands back an empty face for unusable data, not null, so a file that is no font is
  // turned away here too.
  if (!hb_ot_math_has_data(face_)) return false;
  font_ = hb_font_create(face_);
  upem_ = hb_face_get_upem(face_);
  if (upem_ <= 0) return false;
  // With the scale equal to the em size, HarfBuzz results come out in font units: in a 1000-unit
  // font, half an em reads as 500.
  hb_font_set_scale(font_, int(upem_), int(upem_));
  // The cast needs MathConstant to list its values in the same order as hb_ot_math_constant_t.
  for (int i = 0; i < int(MathConstant::Count); ++i) {
    constants_[std::size_t(i)] = hb_ot_math_get_constant(font_, hb_ot_math_constant_t(i));
  }
  // Both scales are equal, so the value holds for horizontal assemblies as well.
  minOverlap_ = hb_ot_math_get_min_connector_overlap(font_, HB_DIRECTION_TTB);
  const unsigned glyphs = hb_face_get_glyph_count(face_);
  metrics_.resize(glyphs);
  known_.assign(glyphs, false);
  return true;
}

// Returns 0, the missing-glyph index, when the font does not map the character.
quint32 MathFont::glyphFor(char32_t cp) const {
  hb_codepoint_t glyph = 0;
  if (!hb_font_get_nominal_glyph(font_, cp, &glyph)) return 0;
  return glyph;
}

GlyphMetrics MathFont::metrics(quint32 glyph) const {
  std::lock_guard lock(metricsMutex_);
  if (glyph >= metrics_.size()) return {};
  if (!known_[glyph]) {
    GlyphMetrics m;
    m.advance = hb_font_get_glyph_h_advance(font_, glyph);
    hb_glyph_extents_t ext{};
    if (hb_font_get_glyph_extents(font_, glyph, &ext)) {
      m.xMin = ext.x_bearing;
      m.xMax = ext.x_bearing + ext.width;
      m.yMax = ext.y_bearing;
      // The y axis points up and HarfBuzz heights are normally negative: bearing 700 and height
      // -900 give yMax 700 and yMin -200.
      m.yMin = ext.y_bearing + ext.height;
    }
    m.italic = hb_ot_math_get_glyph_italics_correction(font_, glyph);
    metrics_[glyph] = m;
    known_[glyph] = true;
  }
  return metrics_[glyph];
}

namespace {

std::vector<GlyphVariant> variantsOf(hb_font_t* font, quint32 glyph, hb_direction_t direction) {
  hb_ot_math_glyph_variant_t buf[32];
  // count goes in as the buffer's capacity and comes back as the number written, so the result
  // holds at most 32 entries and is empty for a glyph without variants.
  unsigned count = 32;
  hb_ot_math_get_glyph_variants(font, glyph, direction, 0, &count, buf);
  std::vector<GlyphVariant> out;
  out.reserve(count);
  for (unsigned i = 0; i < count; ++i) out.push_back({buf[i].glyph, qreal(buf[i].advance)});
  return out;
}

std::vector<AssemblyPart> assemblyOf(hb_font_t* font, quint32 glyph, hb_direction_t direction) {
  hb_ot_math_glyph_part_t buf[16];
  unsigned count = 16;
  hb_ot_math_get_glyph_assembly(font, glyph, direction, 0, &count, buf, nullptr);
  std::vector<AssemblyPart> out;
  out.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    out.push_back({buf[i].glyph, qreal(buf[i].start_connector_length), qreal(buf[i].end_connector_length),
                   qreal(buf[i].full_advance), (buf[i].flags & HB_OT_MATH_GLYPH_PART_FLAG_EXTENDER) != 0});
  }
  return out;
}

}  // namespace

std::vector<GlyphVariant> MathFont::verticalVariants(quint32 glyph) const {
  return variantsOf(font_, glyph, HB_DIRECTION_TTB);
}

std::vector<AssemblyPart> MathFont::verticalAssembly(quint32 glyph) const {
  return assemblyOf(font_, glyph, HB_DIRECTION_TTB);
}

std::vector<GlyphVariant> MathFont::horizontalVariants(quint32 glyph) const {
  return variantsOf(font_, glyph, HB_DIRECTION_LTR);
}

std::vector<AssemblyPart> MathFont::horizontalAssembly(quint32 glyph) const {
  return assemblyOf(font_, glyph, HB_DIRECTION_LTR);
}

// For a glyph with no attachment entry HarfBuzz supplies half the advance width.
qreal MathFont::topAccentAttachment(quint32 glyph) const {
  return qreal(hb_ot_math_get_glyph_top_accent_attachment(font_, glyph));
}

QRawFont MathFont::rawFont(qreal pixelSize) const {
  // Sizes are cached in steps of 1/64 pixel: 12.34 gives key 790, which is set as 12.34375. Using
  // the key for the size too makes the result independent of which caller came first.
  const int key = int(std::lround(pixelSize * 64));
  std::lock_guard lock(rawMutex_);
  auto it = raws_.find(key);
  if (it != raws_.end()) return it->second;
  // Raw fonts need the GUI application; layout does not, so they are made on first paint.
  if (!baseRaw_.isValid()) baseRaw_ = QRawFont(data_, 16, QFont::PreferNoHinting);
  // The copy shares data until setPixelSize detaches it, so the base font keeps its own size.
  QRawFont raw = baseRaw_;
  raw.setPixelSize(key / 64.0);
  raws_.emplace(key, raw);
  return raw;
}

QRawFont MathFont::outlineFont(qreal pixelSize) const {
  const int key = int(std::lround(pixelSize * 64));
  std::lock_guard lock(rawMutex_);
  auto it = outlines_.find(key);
  if (it != outlines_.end()) return it->second;
  if (!outlineBase_.isValid()) outlineBase_ = QRawFont(data_, 16, QFont::PreferNoHinting);  // a face of its own
  QRawFont raw = outlineBase_;
  raw.setPixelSize(key / 64.0);
  outlines_.emplace(key, raw);
  return raw;
}

// Writes to glyph and metrics only when it returns true.
bool MathFont::fallbackGlyph(char32_t cp, quint32* glyph, GlyphMetrics* metrics) const {
  std::lock_guard lock(rawMutex_);
  if (!fallbackTried_) {
    // Returning before the flag is set lets a later call try again once the application exists;
    // after that the font lookup happens only once.
    if (!QGuiApplication::instance()) return false;  // no font database yet
    fallbackTried_ = true;
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setStyleHint(QFont::Serif);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(int(upem_));
    fallbackBase_ = QRawFont::fromFont(font);
  }
  if (!fallbackBase_.isValid()) return false;
  const QString s = QString::fromUcs4(&cp, 1);
  const QList<quint32> glyphs = fallbackBase_.glyphIndexesForString(s);
  // Index 0 means the fallback lacks the character too.
  if (glyphs.size() != 1 || glyphs[0] == 0) return false;
  *glyph = glyphs[0];
  const QList<QPointF> advances = fallbackBase_.advancesForGlyphIndexes(glyphs);
  const QRectF ink = fallbackBase_.boundingRect(glyphs[0]);
  // The base raw font's pixel size is one em, so its pixels are this font's units.
  metrics->advance = advances.isEmpty() ? 0 : advances[0].x();
  metrics->xMin = ink.left();
  metrics->xMax = ink.right();
  // Qt's y axis points down, so the signs flip: an ink top of -700 becomes yMax 700.
  metrics->yMax = -ink.top();
  metrics->yMin = -ink.bottom();
  metrics->italic = 0;
  return true;
}

// Needs an earlier successful fallbackGlyph call, which is what sets fallbackBase_. Glyph indices
// from that call belong to this font, not to rawFont.
QRawFont MathFont::fallbackRawFont(qreal pixelSize) const {
  const int key = int(std::lround(pixelSize * 64));
  std::lock_guard lock(rawMutex_);
  auto it = fallbacks_.find(key);
  if (it != fallbacks_.end()) return it->second;
  QRawFont raw = fallbackBase_;
  if (raw.isValid()) raw.setPixelSize(key / 64.0);
  fallbacks_.emplace(key, raw);
  return raw;
}

}  // namespace texmath
