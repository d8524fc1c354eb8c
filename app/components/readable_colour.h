// Text colours that read on their background: the WCAG contrast ratio, and the nearest shade of
// an edition's palette that reads where an asked-for pair does not.
#pragma once

#include <QColor>

#include <vector>

class QFont;

namespace wf {

class PartnerParams;

// A colour by its place in the edition's palette, or one of the fixed colours the screens pair
// with the edition's.
enum class Tone {
  Primary50,
  Primary100,
  Primary200,
  Primary300,
  Primary400,
  Primary500,
  Primary600,
  Primary700,
  Primary800,
  Primary900,
  Accent50,
  Accent100,
  Accent200,
  Accent300,
  Accent400,
  Accent500,
  Accent600,
  Accent700,
  Accent800,
  Tertiary,
  TertiaryLight,
  White,
  Black,
  Ink,    // Ink: the body text, 0xFF212121
  Cream,  // the desktop page, 0xFFF5EFE4
  Page,   // the narrow pages and the lists on them, 0xFFFAFAFA
  Grey600,
  Grey800,
  Green500,  // a right answer's mark, 0xFF4CAF50
  Red500,    // a wrong answer's mark, 0xFFF44336
  Red600,    // a delete action, 0xFFE53935
};

class ReadableColour {
 public:
  // What text needs against its background: 4.5:1, or 3:1 from 24 px (18.7 px bold) up.
  static constexpr double kNormalText = 4.5;
  static constexpr double kLargeText = 3.0;
  static double needed(int pixelSize, bool bold);
  static double needed(const QFont& font);

  // (L1 + 0.05) / (L2 + 0.05) of the relative luminances, lighter over darker: 1 to 21.
  static double contrast(const QColor& a, const QColor& b);
  // How far apart two colours look, lightness, hue and colourfulness all counted: the CIE76
  // distance in CIELAB (about 2 is just seen side by side, 25 and more reads as another colour).
  static double difference(const QColor& a, const QColor& b);

  // `wanted` when it reaches `threshold` on `background`; otherwise the shade of `shades` nearest
  // to it (by position in the list, away from the background) that does; otherwise `wanted` made
  // darker or lighter in its own hue until it does. Contrast is symmetric, so this also gives
  // the fill under a fixed text colour.
  static QColor onBackground(const QColor& wanted, const QColor& background, const std::vector<QColor>& shades,
                             double threshold = kNormalText);

  // The edition's primary 50-900 and accent 50-800 shades, lightest first.
  static std::vector<QColor> primaryShades(const PartnerParams& params);
  static std::vector<QColor> accentShades(const PartnerParams& params);

  // The edition's swatch that holds `colour` (primary or accent), else the colour alone.
  static std::vector<QColor> swatchOf(const PartnerParams& params, const QColor& colour);
  // `colour` (an edition shade or a fixed colour) as text on `background`, in the run's
  // edition: its readable shade.
  static QColor readable(const QColor& colour, const QColor& background, double threshold = kNormalText);

  static QColor tone(const PartnerParams& params, Tone tone);
  // The shades a tone may move to: its swatch, or the tone alone for a fixed colour.
  static std::vector<QColor> swatch(const PartnerParams& params, Tone tone);
};

// One pairing of text and background that a screen draws. `text` moves to its readable shade;
// with `fillMoves` the text stays and the fill takes the readable shade under it instead (white
// labels on edition fills). `over` names the pair whose fill this text stands on, when that
// fill moves itself.
struct TextPair {
  const char* where;
  Tone text;
  Tone background;
  double needed = ReadableColour::kNormalText;
  bool fillMoves = false;
  const TextPair* over = nullptr;

  struct Colours {
    QColor text;
    QColor background;
  };
  Colours resolve(const PartnerParams& params) const;
  // In the edition of this run.
  Colours resolve() const;
  QColor textColour() const { return resolve().text; }
  QColor fillColour() const { return resolve().background; }
};

}  // namespace wf
