// Practice days (table streak) and streak runs (table streak_count).
#pragma once

#include "database/db_connection.h"
#include "models/streak.h"
#include "models/streak_count.h"

#include <QDateTime>
#include <QFuture>

#include <optional>
#include <vector>

namespace wf {

class StreakDb {
 public:
  explicit StreakDb(db::DbConnection* connection = nullptr);

  QFuture<void> create(const Streak& streak);
  QFuture<std::optional<Streak>> last();
  QFuture<std::optional<Streak>> fetchByReference(const QString& dateReference);
  QFuture<std::vector<Streak>> fetchByTime(const QDateTime& time);  // created_at >= time, newest first

  // Records one practice activity of the day of `at`, as one step: nothing when that day is
  // already the newest; a day that follows yesterday's joins its run and counts it up;
  // otherwise a new run of one day begins.
  QFuture<void> recordPracticeDay(const QString& practiceType, const QDateTime& at);

 private:
  db::DbConnection& connection_;
};

class StreakCountDb {
 public:
  explicit StreakCountDb(db::DbConnection* connection = nullptr);

  QFuture<void> create(const StreakCount& streakCount);
  QFuture<std::optional<StreakCount>> fetchByBatchReference(const QString& batchReference);
  // count = the record's count + 1, end_date = now, on the record's id; gives rows changed.
  QFuture<int> incrementCount(const StreakCount& streakCount);
  // The newest run whose end_date is at or after the start of yesterday.
  QFuture<std::optional<StreakCount>> currentStreakCount();
  QFuture<std::optional<StreakCount>> fetchBestStreak();  // highest count

  // The same steps inside a job that already runs on the worker.
  static void createIn(db::Database& db, const StreakCount& streakCount);
  static std::optional<StreakCount> fetchByBatchReferenceIn(db::Database& db, const QString& batchReference);
  static int incrementCountIn(db::Database& db, const StreakCount& streakCount);

 private:
  db::DbConnection& connection_;
};

}  // namespace wf
