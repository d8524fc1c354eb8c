/*
 * Reads and writes a passage through the shared range-text helpers, with its text under the key
 * "passage".
 */
#include "models/passage.h"

#include "models/session_range_text.h"

namespace wf {

Passage Passage::fromJson(const Json& json) {
  return detail::readRangeText<Passage, &Passage::passage>(json, "Passage", "passage");
}

Json Passage::toJson() const { return detail::writeRangeText<Passage, &Passage::passage>(*this, "passage"); }

}  // namespace wf
