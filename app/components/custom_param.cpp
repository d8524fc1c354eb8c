/*
 * Creates the single CustomParam on first use, holding a reference to the edition's PartnerParams;
 * logoWidget() makes a new widget per call.
 */
#include "components/custom_param.h"

#include "components/asset_image.h"

namespace wf {

const CustomParam& CustomParam::instance() {
  static const CustomParam param(PartnerParams::instance());
  return param;
}

QWidget* CustomParam::logoWidget(std::optional<int> width, std::optional<int> height, QWidget* parent) const {
  return new AssetImage(params_.logo(), width, height, parent);
}

}  // namespace wf
