/*
 * Gathers the streak figures through a chain of database futures: the current run, then the best
 * run, then the days since the month began. Each step starts when the one before has ended and
 * passes its result on by value. A failed step skips the ones after it and fails the returned
 * future.
 */
#include "support/streak/streak_overview.h"

#include "database/streak_db.h"
#include "util/core/clock.h"

namespace wf {

// Takes the calendar date of `time` and builds a local midnight: 17 March 15:20 gives 1 March
// 00:00.
QDateTime StreakOverview::monthStart(const QDateTime& time) {
  const QDate day = time.date();
  return QDateTime(QDate(day.year(), day.month(), 1), QTime(0, 0));
}

QFuture<std::optional<StreakCount>> StreakOverview::loadCurrent(db::DbConnection* connection) {
  return StreakCountDb(connection).currentStreakCount();
}

// A step that starts another read returns a future itself, so each unwrap() flattens the nested
// future before the next step sees a plain StreakOverview.
QFuture<StreakOverview> StreakOverview::load(db::DbConnection* connection) {
  // Continuations run on the database's worker thread; only the future's end reaches the caller.
  return StreakCountDb(connection)
      .currentStreakCount()
      .then(QtFuture::Launch::Inherit,
            [connection](std::optional<StreakCount> current) {
              return StreakCountDb(connection)
                  .fetchBestStreak()
                  .then(QtFuture::Launch::Inherit, [current](std::optional<StreakCount> best) {
                    StreakOverview overview;
                    overview.current = current;
                    overview.best = best;
                    return overview;
                  });
            })
      .unwrap()
      .then(QtFuture::Launch::Inherit,
            [connection](StreakOverview overview) {
              // The clock is read when this step runs, not when load was called, so the month is
              // the one current at that moment.
              return StreakDb(connection)
                  .fetchByTime(monthStart(Clock::now()))
                  .then(QtFuture::Launch::Inherit, [overview](const std::vector<Streak>& days) mutable {
                    // The lambda is mutable because the captured overview is its own copy and is
                    // const otherwise.
                    overview.daysThisMonth = int(days.size());
                    return overview;
                  });
            })
      .unwrap();
}

}  // namespace wf
