// The edition this run serves, as the web service knows it: the selection key, its partner
// code and its web site. Apart from the edition's colours and logo (PartnerParams), so the
// request layer and the actions need no GUI module.
#pragma once

#include <QString>

namespace wf {

class PartnerCode {
 public:
  // The selection key ("wrenfield" in this build); PartnerParams::setPartner writes it.
  static void setPartner(const QString& key);
  static QString partner();

  // The partner code of a key's edition; "" for the maker's own edition and unknown keys.
  static QString of(const QString& key);
  // The key in force: read once, by the first call, as the edition object is (PartnerParams).
  static QString keyInForce();
  // The partner code of the key in force.
  static QString current() { return of(keyInForce()); }

  // The web site of a key's edition; the maker's for the maker's own edition and unknown keys.
  static QString websiteOf(const QString& key);
  // The web site of the key in force.
  static QString website() { return websiteOf(keyInForce()); }
};

}  // namespace wf
