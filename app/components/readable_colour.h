// Text colours that read on their background: the WCAG contrast ratio, and the nearest shade of
// an edition's palette that reads where an asked-for pair does not.
#pragma once

#include <QColor>

#include <vector>

namespace wf {

class PartnerParams;

class ReadableColour {
 public:
  // (L1 + 0.05) / (L2 + 0.05) of the relative luminances, lighter over darker: 1 to 21.
  static double contrast(const QColor& a, const QColor& b);

  // `wanted` when it reaches `floor` on `background`; otherwise the shade of `shades` nearest to
  // it (by position in the list) that reaches `target`, else the one of the list that reads best.
  static QColor onBackground(const QColor& wanted, const QColor& background, const std::vector<QColor>& shades,
                             double floor = 3.0, double target = 4.5);

  // The edition's primary 50-900 and accent 50-800 shades, lightest first.
  static std::vector<QColor> primaryShades(const PartnerParams& params);
  static std::vector<QColor> accentShades(const PartnerParams& params);
};

}  // namespace wf
