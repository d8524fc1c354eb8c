#include "components/k.h"

#include "support/exam/exam_numbers.h"

#include "util/partners/partner_params.h"

#include <cmath>
#include <stdexcept>

namespace wf {

QColor K::buttonBg(bool pressed) {
  const PartnerParams& p = PartnerParams::instance();
  return pressed ? p.primary200() : p.primary500();
}

// One rounding rule for the whole app: the exam engine's.

QString K::ucfirst(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return "";
  return text->left(1).toUpper() + text->mid(1).toLower();
}

QString K::pluralize(int n, const QString& word) { return QString::number(n) + word + (n > 1 ? "s" : ""); }

}  // namespace wf
