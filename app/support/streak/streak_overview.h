// What the streak counter and the streak sheet show: the current run (its latest day today or
// yesterday), the best run and the number of practice days since the start of this month.
#pragma once

#include "models/streak_count.h"

#include <QDateTime>
#include <QFuture>

#include <optional>

namespace wf::db {
class DbConnection;
}

namespace wf {

struct StreakOverview {
  std::optional<StreakCount> current;
  std::optional<StreakCount> best;
  int daysThisMonth = 0;

  // The count of the current run, 0 without one.
  int currentCount() const { return current ? current->count : 0; }

  // Midnight at the start of the first day of the month of `time`.
  static QDateTime monthStart(const QDateTime& time);

  // The current run only (what the counter needs).
  static QFuture<std::optional<StreakCount>> loadCurrent(db::DbConnection* connection = nullptr);
  // The current run, the best run and this month's days, read one after the other.
  static QFuture<StreakOverview> load(db::DbConnection* connection = nullptr);
};

}  // namespace wf
