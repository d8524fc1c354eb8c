#include "util/core/partner_code.h"

namespace wf {
namespace {

QString& partnerKey() {
  static QString key = "brindlemoor";
  return key;
}

}  // namespace

void PartnerCode::setPartner(const QString& key) { partnerKey() = key; }
QString PartnerCode::partner() { return partnerKey(); }

QString PartnerCode::keyInForce() {
  static const QString key = partnerKey();
  return key;
}

QString PartnerCode::of(const QString& key) {
  if (key == "dunmeer") return "dunmere";
  if (key == "wrenfield") return "wrenfields";
  if (key == "orrinvale") return "orrinvale";
  if (key == "tamsford") return "tamsford";
  return "";
}

}  // namespace wf
