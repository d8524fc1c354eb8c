#include "components/custom_param.h"

namespace wf {

const CustomParam& CustomParam::instance() {
  static const CustomParam param(PartnerParams::instance());
  return param;
}

}  // namespace wf
