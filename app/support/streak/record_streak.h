// Records one practice activity as a study-streak day. The day is fixed when the object is
// made, so an activity finished just before midnight counts for that day even if the database
// is reached after it.
//
//   RecordStreak().run(StreakType::exam);   // callers need not wait or keep the object
//
// The first activity of a day joins yesterday's run (counting it up) or starts a new run;
// later activities of the same day write nothing. The whole check-and-write is one database
// job, so two recordings at once still store one day.
#pragma once

#include "enums/streak_type.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

namespace wf::db {
class DbConnection;
}

namespace wf {

class RecordStreak {
 public:
  // `connection` is the run's database unless a test hands in its own.
  explicit RecordStreak(db::DbConnection* connection = nullptr);

  // Finishes when the day has been stored; a failed database step fails the future (nothing is
  // shown or logged, and rows already written stay).
  QFuture<void> run(StreakType type) const;

  QDateTime now() const { return now_; }
  QString nowReference() const { return nowReference_; }

 private:
  db::DbConnection* connection_;
  QDateTime now_;
  QString nowReference_;
};

}  // namespace wf
