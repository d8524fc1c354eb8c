// One streak run of consecutive practice days (table streak_count).
#pragma once

#include "models/model.h"
#include "util/core/json.h"

namespace wf {

struct StreakCount : Model {
  std::optional<int> id;
  int count = 0;
  QString start_date;  // "yyyy-MM-dd HH:mm:ss"
  QString end_date;    // "yyyy-MM-dd HH:mm:ss", the run's latest practice day
  QString batch_reference;
  int active = 1;

  static StreakCount fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
