/*
 * Ties a practice activity to the moment the object is made and hands it to the streak database.
 */
#include "support/streak/record_streak.h"

#include "database/streak_db.h"
#include "models/streak.h"
#include "util/core/clock.h"

namespace wf {

// nowReference_ is computed from now_, so now_ must stay declared before it: members are
// initialised in declaration order.
RecordStreak::RecordStreak(db::DbConnection* connection)
    : connection_(connection), now_(Clock::now()), nowReference_(Streak::getReference(now_)) {}

QFuture<void> RecordStreak::run(StreakType type) const {
  return StreakDb(connection_).recordPracticeDay(name(type), now_);
}

}  // namespace wf
