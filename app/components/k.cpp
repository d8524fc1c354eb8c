#include "components/k.h"

#include "util/partners/partner_params.h"

namespace wf {

QColor K::buttonBg(bool pressed) {
  const PartnerParams& p = PartnerParams::instance();
  return pressed ? p.primary200() : p.primary500();
}

}  // namespace wf
