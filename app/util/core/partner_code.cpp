/*
 * Holds the selection key and maps a key to its partner code and web site. Call setPartner before
 * anything reads keyInForce, directly or through current() or website().
 */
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
  // Copied once, on the first call; a later setPartner changes partner() but not this.
  static const QString key = partnerKey();
  return key;
}

QString PartnerCode::of(const QString& key) {
  if (key == "dunmeer") return "dunmere";
  if (key == "wrenfield") return "wrenfields";
  if (key == "orrinvale") return "orrinvale";
  if (key == "tamsford") return "tamsford";
  // The key partnerKey() starts with also ends here.
  return "";
}

QString PartnerCode::websiteOf(const QString& key) {
  if (key == "dunmeer") return "https://www.dunmere.com.ng";
  if (key == "wrenfield") return "https://www.marlowennews.com";
  if (key == "orrinvale") return "https://orrinvale.com.ng";
  if (key == "tamsford") return "https://www.tamsford.com";
  return "https://www.brindlemoor.com.ng";
}

}  // namespace wf
