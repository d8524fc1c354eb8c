// Fills the "{key}" slots of an address template. Values go in as they are, unescaped: the
// callers pass ids and other values of their own.
#pragma once

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace wf {

class Url {
 public:
  // Each entry, in order, replaces every "{" + key + "}" by the value's text (numbers in
  // decimal). A slot without a key stays; a key without a slot changes nothing.
  static QString url(const QString& pattern, const std::vector<std::pair<QString, QVariant>>& values);
};

}  // namespace wf
