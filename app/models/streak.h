// One practice day of a streak run (table streak).
#pragma once

#include "models/model.h"
#include "util/core/json.h"

#include <QDateTime>

namespace wf {

struct Streak : Model {
  std::optional<int> id;
  QString practice_type;    // a StreakType name
  QString date_reference;   // the day, "yyyy-MM-dd"
  QString batch_reference;  // the run's reference, shared with its StreakCount

  // The day key of a local time: "yyyy-MM-dd".
  static QString getReference(const QDateTime& time);

  static Streak fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
