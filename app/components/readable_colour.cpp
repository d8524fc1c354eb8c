#include "components/readable_colour.h"

#include "util/partners/partner_params.h"

#include <algorithm>
#include <cmath>

namespace wf {
namespace {

double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double luminance(const QColor& c) {
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

int nearestIndex(const QColor& wanted, const std::vector<QColor>& shades) {
  int best = 0;
  int bestDistance = INT32_MAX;
  for (int i = 0; i < int(shades.size()); ++i) {
    const QColor& s = shades[size_t(i)];
    const int d = std::abs(s.red() - wanted.red()) + std::abs(s.green() - wanted.green()) +
                  std::abs(s.blue() - wanted.blue());
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace

double ReadableColour::contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableColour::onBackground(const QColor& wanted, const QColor& background, const std::vector<QColor>& shades,
                                    double floor, double target) {
  if (shades.empty() || contrast(wanted, background) >= floor) return wanted;
  const int from = nearestIndex(wanted, shades);
  const int n = int(shades.size());
  for (int step = 1; step < n; ++step)
    for (int i : {from - step, from + step})
      if (i >= 0 && i < n && contrast(shades[size_t(i)], background) >= target) return shades[size_t(i)];
  return *std::max_element(shades.begin(), shades.end(), [&](const QColor& a, const QColor& b) {
    return contrast(a, background) < contrast(b, background);
  });
}

std::vector<QColor> ReadableColour::primaryShades(const PartnerParams& p) {
  return {p.primary50(),  p.primary100(), p.primary200(), p.primary300(), p.primary400(),
          p.primary500(), p.primary600(), p.primary700(), p.primary800(), p.primary900()};
}

std::vector<QColor> ReadableColour::accentShades(const PartnerParams& p) {
  return {p.accent50(),  p.accent100(), p.accent200(), p.accent300(), p.accent400(),
          p.accent500(), p.accent600(), p.accent700(), p.accent800()};
}

}  // namespace wf
