// One practice reminder: a weekday (1 Monday to 7 Sunday) and the chosen time.
#pragma once

#include "util/core/json.h"

#include <QDateTime>
#include <QString>

namespace wf {

struct ReminderDto {
  int weekday = 1;  // of the date on which the time was picked
  qint64 time = 0;  // milliseconds since the epoch

  // weekday + "-" + time.
  QString id() const;
  // The local time of day (hour and minute) that the reminder stands for.
  QTime timeOfDay() const;
  // "weekday = 3, time = ... - yyyy-MM-dd HH:mm:ss.zzz", for logs.
  QString toString() const;

  static ReminderDto fromDateTime(const QDateTime& at);
  // The local date and time with the year and month of `at`, the given day, hour and minute,
  // seconds 0.
  static QDateTime copyWithDay(const QDateTime& at, int day, int hour = 0, int minute = 0);

  static ReminderDto fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const ReminderDto&) const = default;
};

}  // namespace wf
