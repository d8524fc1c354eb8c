// The display values that screens show of the edition: app name, contact e-mail, customer-care
// phone and the logo.
#pragma once

#include "util/partners/partner_params.h"

#include <optional>

class QWidget;

namespace wf {

class CustomParam {
 public:
  static const CustomParam& instance();

  const PartnerParams& partnerParams() const { return params_; }
  QString appName() const { return params_.name(); }
  QString appEmail() const { return params_.email(); }
  QString customerCarePhone() const { return params_.phone(); }
  // The edition's logo; an absent dimension follows the image's aspect ratio.
  QWidget* logoWidget(std::optional<int> width = {}, std::optional<int> height = {}, QWidget* parent = nullptr) const;

 private:
  explicit CustomParam(const PartnerParams& params) : params_(params) {}
  const PartnerParams& params_;
};

}  // namespace wf
