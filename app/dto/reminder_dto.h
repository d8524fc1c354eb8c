// One practice reminder: a weekday (1 Monday to 7 Sunday) and the chosen time.
#pragma once

#include "util/core/json.h"

namespace wf {

struct ReminderDto {
  int weekday = 1;
  qint64 time = 0;  // milliseconds since the epoch

  static ReminderDto fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const ReminderDto&) const = default;
};

}  // namespace wf
