/*
 * Turns wanted colours into ones that reach a contrast ratio. TextPair::resolve looks up its two
 * tones in the palette, then hands one as the colour to move and the other as the fixed side to
 * onBackground. That keeps the colour if it passes, else walks its swatch away from the
 * background, and last shifts lightness alone. The walk and the tone lookup both depend on the
 * swatches' order, lightest first. Nothing is cached, so each call reads the palette afresh.
 */
#include "components/readable_colour.h"

#include "components/fixed_colours.h"
#include "util/partners/partner_params.h"

#include <QFont>

#include <algorithm>
#include <cmath>

namespace wf {
namespace {

// Undoes the sRGB curve for a channel in 0 to 1, since luminance must be summed in linear light:
// 0.5 becomes about 0.21.
double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double luminance(const QColor& c) {
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The distance is the sum of the RGB differences. The strict comparison below keeps the first of
// equal shades, and an empty list gives 0, so callers must rule that out before indexing.
int nearestIndex(const QColor& wanted, const std::vector<QColor>& shades) {
  int best = 0;
  int bestDistance = INT32_MAX;
  for (int i = 0; i < int(shades.size()); ++i) {
    const QColor& s = shades[size_t(i)];
    const int d =
        std::abs(s.red() - wanted.red()) + std::abs(s.green() - wanted.green()) + std::abs(s.blue() - wanted.blue());
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// `from` made darker (or lighter) in its own hue and saturation until it reaches `threshold`.
QColor shiftedInHue(const QColor& from, const QColor& background, bool darker, double threshold) {
  // Hue and saturation are read once and reused at each step, so 8-bit rounding does not build up.
  float h = 0, s = 0, l = 0, a = 1;
  from.toHsl().getHslF(&h, &s, &l, &a);
  QColor out = from;
  // A hundred steps of 0.01 span the whole lightness range, so the loop ends even for a threshold
  // out of reach. Either black or white gives at least about 4.58 on an opaque background, so 4.5
  // can be met in the direction onBackground picks.
  for (int step = 0; step < 100 && ReadableColour::contrast(out, background) < threshold; ++step) {
    l = std::clamp(l + (darker ? -0.01f : 0.01f), 0.0f, 1.0f);
    out = QColor::fromHslF(h, s, l).toRgb();
  }
  return out;
}

struct Lab {
  double l, a, b;
};

// CIELAB under D65, from sRGB.
Lab toLab(const QColor& c) {
  const double r = channel(c.redF()), g = channel(c.greenF()), b = channel(c.blueF());
  // Dividing x and z by the white point brings white to about 1 on each axis, so greys get a and b
  // near 0.
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  // The straight line replaces the cube root near black; both give 6/29 where they meet.
  auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

}  // namespace

// Scaling by ten keeps the 18.7 px limit in whole numbers: bold 18 px gives 180 and needs 4.5,
// bold 19 px gives 190 and needs 3.
double ReadableColour::needed(int pixelSize, bool bold) {
  return pixelSize >= 24 || (bold && pixelSize * 10 >= 187) ? kLargeText : kNormalText;
}

double ReadableColour::needed(const QFont& font) {
  // pixelSize() is -1 for a font set in points, which is then converted at 96 dpi: 14 pt becomes
  // 18.67, rounded to 19 px.
  const int px = font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF() * 96.0 / 72.0));
  return needed(px, font.weight() >= QFont::Bold);
}

double ReadableColour::contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double ReadableColour::difference(const QColor& a, const QColor& b) {
  const Lab p = toLab(a), q = toLab(b);
  return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

QColor ReadableColour::onBackground(const QColor& wanted, const QColor& background, const std::vector<QColor>& shades,
                                    double threshold) {
  if (contrast(wanted, background) >= threshold) return wanted;
  // Towards black or towards white, whichever can read on this background.
  const bool darker = contrast(Qt::black, background) >= contrast(Qt::white, background);
  // Must come before nearestIndex, whose 0 would point past an empty list.
  if (shades.empty()) return shiftedInHue(wanted, background, darker, threshold);
  const int n = int(shades.size());
  // The walk goes one way only: from index 5 of ten shades it tries 5 to 9 when darkening, 5 to 0
  // when lightening.
  const int from = nearestIndex(wanted, shades);
  // The swatches run lightest first.
  for (int i = from; i >= 0 && i < n; i += darker ? 1 : -1)
    if (contrast(shades[size_t(i)], background) >= threshold) return shades[size_t(i)];
  // No shade passed, so the shift starts from the end shade the walk reached last, not from
  // `wanted`.
  return shiftedInHue(shades[size_t(darker ? n - 1 : 0)], background, darker, threshold);
}

std::vector<QColor> ReadableColour::primaryShades(const PartnerParams& p) {
  return {p.primary50(),  p.primary100(), p.primary200(), p.primary300(), p.primary400(),
          p.primary500(), p.primary600(), p.primary700(), p.primary800(), p.primary900()};
}

std::vector<QColor> ReadableColour::accentShades(const PartnerParams& p) {
  return {p.accent50(),  p.accent100(), p.accent200(), p.accent300(), p.accent400(),
          p.accent500(), p.accent600(), p.accent700(), p.accent800()};
}

std::vector<QColor> ReadableColour::swatchOf(const PartnerParams& p, const QColor& colour) {
  // Primary is searched first and wins a colour found in both. The match is exact, alpha included.
  for (auto swatch : {primaryShades(p), accentShades(p)})
    if (std::find(swatch.begin(), swatch.end(), colour) != swatch.end()) return swatch;
  return {colour};
}

QColor ReadableColour::readable(const QColor& colour, const QColor& background, double threshold) {
  return onBackground(colour, background, swatchOf(PartnerParams::instance(), colour), threshold);
}

QColor ReadableColour::tone(const PartnerParams& p, Tone tone) {
  // Enum values serve as indexes, so the order of Tone must match the shade lists: Accent300 is
  // 13, less Accent50's 10, giving accentShades[3].
  const int i = int(tone);
  if (tone <= Tone::Primary900) return primaryShades(p)[size_t(i)];
  if (tone <= Tone::Accent800) return accentShades(p)[size_t(i - int(Tone::Accent50))];
  switch (tone) {
    case Tone::Tertiary: return p.tertiary();
    case Tone::TertiaryLight: return p.tertiaryLight();
    case Tone::White: return Qt::white;
    case Tone::Black: return Qt::black;
    case Tone::Ink: return QColor::fromRgba(0xFF212121);
    case Tone::Cream: return QColor::fromRgba(0xFFF5EFE4);
    case Tone::Page: return fixed::page();
    case Tone::Grey600: return fixed::grey600();
    case Tone::Grey800: return QColor::fromRgba(0xFF424242);
    case Tone::Green500: return QColor::fromRgba(0xFF4CAF50);
    case Tone::Red500: return QColor::fromRgba(0xFFF44336);
    case Tone::Red600: return QColor::fromRgba(0xFFE53935);
    default: return Qt::black;
  }
}

std::vector<QColor> ReadableColour::swatch(const PartnerParams& p, Tone tone) {
  if (tone <= Tone::Primary900) return primaryShades(p);
  if (tone <= Tone::Accent800) return accentShades(p);
  return {ReadableColour::tone(p, tone)};
}

TextPair::Colours TextPair::resolve(const PartnerParams& p) const {
  const QColor wantedText = ReadableColour::tone(p, text);
  // With `over`, this pair's own `background` is ignored and the other pair's resolved fill is
  // used. The chain of `over` pointers must end, as this recurses along it.
  const QColor wantedFill = over ? over->resolve(p).background : ReadableColour::tone(p, background);
  // The arguments swap roles here: the text is the fixed side and the fill moves. A fill taken
  // from `over` belongs to that pair, so then the text moves even with fillMoves set.
  if (fillMoves && !over)
    return {wantedText,
            ReadableColour::onBackground(wantedFill, wantedText, ReadableColour::swatch(p, background), needed)};
  return {ReadableColour::onBackground(wantedText, wantedFill, ReadableColour::swatch(p, text), needed), wantedFill};
}

TextPair::Colours TextPair::resolve() const { return resolve(PartnerParams::instance()); }

}  // namespace wf
