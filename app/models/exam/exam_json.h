// Small JSON reading pieces shared by the exam records.
#pragma once

#include "util/core/json.h"

#include <limits>

namespace wf {

// One element of an array of ids: any JSON number, truncated, in int range.
inline int intElement(const Json& v) {
  auto id =
      v.is_number() ? jsonToInteger(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) : std::nullopt;
  if (!id) throw JsonError("expected an integer, got " + jsonKind(v));
  return int(*id);
}

}  // namespace wf
