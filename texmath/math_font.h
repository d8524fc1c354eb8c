// The one math font of the process: its MATH constants, glyph metrics and stretchy glyph
// variants (read through HarfBuzz), and raw fonts for painting.
#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>

#include <array>
#include <map>
#include <mutex>
#include <vector>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace texmath {

// Names of the MATH constants, in the order of the OpenType table.
enum class MathConstant : int {
  ScriptPercentScaleDown = 0,
  ScriptScriptPercentScaleDown,
  DelimitedSubFormulaMinHeight,
  DisplayOperatorMinHeight,
  MathLeading,
  AxisHeight,
  AccentBaseHeight,
  FlattenedAccentBaseHeight,
  SubscriptShiftDown,
  SubscriptTopMax,
  SubscriptBaselineDropMin,
  SuperscriptShiftUp,
  SuperscriptShiftUpCramped,
  SuperscriptBottomMin,
  SuperscriptBaselineDropMax,
  SubSuperscriptGapMin,
  SuperscriptBottomMaxWithSubscript,
  SpaceAfterScript,
  UpperLimitGapMin,
  UpperLimitBaselineRiseMin,
  LowerLimitGapMin,
  LowerLimitBaselineDropMin,
  StackTopShiftUp,
  StackTopDisplayStyleShiftUp,
  StackBottomShiftDown,
  StackBottomDisplayStyleShiftDown,
  StackGapMin,
  StackDisplayStyleGapMin,
  StretchStackTopShiftUp,
  StretchStackBottomShiftDown,
  StretchStackGapAboveMin,
  StretchStackGapBelowMin,
  FractionNumeratorShiftUp,
  FractionNumeratorDisplayStyleShiftUp,
  FractionDenominatorShiftDown,
  FractionDenominatorDisplayStyleShiftDown,
  FractionNumeratorGapMin,
  FractionNumDisplayStyleGapMin,
  FractionRuleThickness,
  FractionDenominatorGapMin,
  FractionDenomDisplayStyleGapMin,
  SkewedFractionHorizontalGap,
  SkewedFractionVerticalGap,
  OverbarVerticalGap,
  OverbarRuleThickness,
  OverbarExtraAscender,
  UnderbarVerticalGap,
  UnderbarRuleThickness,
  UnderbarExtraDescender,
  RadicalVerticalGap,
  RadicalDisplayStyleVerticalGap,
  RadicalRuleThickness,
  RadicalExtraAscender,
  RadicalKernBeforeDegree,
  RadicalKernAfterDegree,
  RadicalDegreeBottomRaisePercent,
  Count
};

// Metrics of one glyph in font units (y up).
struct GlyphMetrics {
  qreal advance = 0;
  qreal xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  qreal italic = 0;
};

struct GlyphVariant {
  quint32 glyph = 0;
  qreal advance = 0;  // size along the stretch direction
};

struct AssemblyPart {
  quint32 glyph = 0;
  qreal startConnector = 0, endConnector = 0, fullAdvance = 0;
  bool extender = false;
};

class MathFont {
 public:
  // The loaded font, or nullptr before a successful setMathFont().
  static const MathFont* instance();
  static bool load(const QString& path);

  ~MathFont();

  qreal unitsPerEm() const { return upem_; }
  qreal constant(MathConstant c) const { return constants_[std::size_t(c)]; }

  // 0 when the font has no glyph for the character.
  quint32 glyphFor(char32_t cp) const;
  GlyphMetrics metrics(quint32 glyph) const;

  // Larger forms of a glyph growing vertically (the glyph itself first), smallest first.
  std::vector<GlyphVariant> verticalVariants(quint32 glyph) const;
  // Parts bottom to top; empty when the glyph has no assembly.
  std::vector<AssemblyPart> verticalAssembly(quint32 glyph) const;
  qreal minConnectorOverlap() const { return minOverlap_; }
  // The same growing sideways (wide accents, braces, arrows); parts left to right.
  std::vector<GlyphVariant> horizontalVariants(quint32 glyph) const;
  std::vector<AssemblyPart> horizontalAssembly(quint32 glyph) const;
  // Where an accent sits on the glyph (or the accent's own point), in font units from the left.
  qreal topAccentAttachment(quint32 glyph) const;

  // A raw font of the pixel size for painting (cached per size).
  QRawFont rawFont(qreal pixelSize) const;
  // The same for reading outlines, never drawn with: once a face has drawn glyphs, Qt's outlines
  // of it shift by a fraction of a pixel, so outlines read once and kept come from here.
  QRawFont outlineFont(qreal pixelSize) const;

  // Characters the math font lacks come from a text font; metrics in this font's units.
  bool fallbackGlyph(char32_t cp, quint32* glyph, GlyphMetrics* metrics) const;
  QRawFont fallbackRawFont(qreal pixelSize) const;

 private:
  MathFont() = default;
  bool open(const QString& path);

  QByteArray data_;
  hb_blob_t* blob_ = nullptr;
  hb_face_t* face_ = nullptr;
  hb_font_t* font_ = nullptr;
  qreal upem_ = 1000;
  qreal minOverlap_ = 0;
  std::array<qreal, std::size_t(MathConstant::Count)> constants_{};

  mutable std::mutex metricsMutex_;
  mutable std::vector<GlyphMetrics> metrics_;
  mutable std::vector<bool> known_;

  mutable std::mutex rawMutex_;
  mutable QRawFont baseRaw_;
  mutable std::map<int, QRawFont> raws_;
  mutable QRawFont outlineBase_;
  mutable std::map<int, QRawFont> outlines_;
  mutable bool fallbackTried_ = false;
  mutable QRawFont fallbackBase_;
  mutable std::map<int, QRawFont> fallbacks_;
};

}  // namespace texmath
