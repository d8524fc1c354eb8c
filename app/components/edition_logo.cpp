// CustomParam::logoWidget is a widget: it is built here with the other components, so the
// edition values in util/partners stay free of them.
#include "components/asset_image.h"
#include "components/custom_param.h"

namespace wf {

QWidget* CustomParam::logoWidget(std::optional<int> width, std::optional<int> height, QWidget* parent) const {
  return new AssetImage(params_.logo(), width, height, parent);
}

}  // namespace wf
