/*
 * Looks the colours up at each call: the text grey and the button fill from shared pairs, the
 * pressed shade from `PartnerParams`.
 */
#include "components/k.h"

#include "components/text_pairs.h"
#include "util/partners/partner_params.h"

namespace wf {

QColor K::textColour() { return pairs::kGreyOnPage.textColour(); }

QColor K::buttonBg(bool pressed) {
  const PartnerParams& p = PartnerParams::instance();
  return pressed ? p.primary200() : pairs::kButton.resolve(p).background;
}

}  // namespace wf
