/*
 * Fills a copy of the pattern pair by pair, so a later key also matches slots that an earlier
 * value brought in.
 */
#include "util/helpers/url.h"

namespace wf {

QString Url::url(const QString& pattern, const std::vector<std::pair<QString, QVariant>>& values) {
  QString out = pattern;
  for (const auto& [key, value] : values) out.replace("{" + key + "}", value.toString());
  return out;
}

}  // namespace wf
