/*
 * Stores practice days and the runs they form, tied together by a shared batch reference: each day
 * of a run carries the reference of its one run row. Public calls queue a job on the connection
 * and return a future, while the static helpers ending in In do the work on a database already at
 * hand, so that recording a day can combine several of them in one transaction. The jobs capture
 * copies of their arguments and not the object itself, so a job may outlast the object that
 * started it.
 */
#include "database/streak_db.h"

#include "database/tables.h"
#include "util/core/clock.h"
#include "util/helpers/helpers.h"

namespace wf {

using namespace db;

namespace {

// Rows become models by way of the map form, so the member names in the column list are the keys
// the model's fromJson gets to see.
Streak streakFromRow(const StreakData& row) { return Streak::fromJson(row.toJson()); }
StreakCount countFromRow(const StreakCountData& row) { return StreakCount::fromJson(row.toJson()); }

// Applies the reader to a row if there is one; an empty result stays empty instead of becoming a
// default model.
template <class Row, class Read>
auto firstOf(const std::optional<Row>& row, Read read) -> std::optional<decltype(read(*row))> {
  if (!row) return std::nullopt;
  return read(*row);
}

Streak dayOfRun(const QString& practiceType, const QString& day, const QString& batchReference) {
  Streak s;
  s.practice_type = practiceType;
  s.date_reference = day;
  s.batch_reference = batchReference;
  return s;
}

void createStreakIn(Database& db, const Streak& streak) {
  StreakCompanion c;
  c.practice_type = streak.practice_type;
  c.date_reference = streak.date_reference;
  c.batch_reference = streak.batch_reference;
  c.created_at = Helpers::getCurrentDateTime();
  db.insert(c);
}

}  // namespace

// Only a reference is kept, so a connection passed in must outlive this object; null selects the
// shared instance.
StreakDb::StreakDb(DbConnection* connection) : connection_(connection ? *connection : DbConnection::instance()) {}

QFuture<void> StreakDb::create(const Streak& streak) {
  return connection_.run([streak](Database& db) { createStreakIn(db, streak); });
}

QFuture<std::optional<Streak>> StreakDb::last() {
  // No condition and ordering by id: the row inserted last wins, whatever its dates say.
  return connection_.run(
      [](Database& db) { return firstOf(db.selectOne<StreakData>({}, StreakTable::id), streakFromRow); });
}

QFuture<std::optional<Streak>> StreakDb::fetchByReference(const QString& dateReference) {
  return connection_.run([dateReference](Database& db) {
    return firstOf(db.selectOne<StreakData>({eq(StreakTable::date_reference, dateReference)}), streakFromRow);
  });
}

QFuture<std::vector<Streak>> StreakDb::fetchByTime(const QDateTime& time) {
  const QString from = Helpers::dateToString(time);
  return connection_.run([from](Database& db) {
    std::vector<Streak> out;
    for (const auto& row : db.select<StreakData>({atLeast(StreakTable::created_at, from)}, StreakTable::id))
      out.push_back(streakFromRow(row));
    return out;
  });
}

QFuture<void> StreakDb::recordPracticeDay(const QString& practiceType, const QDateTime& at) {
  return connection_.run([practiceType, at](Database& db) {
    // The checks and the writes share one transaction, so a failure part way cannot leave a day
    // without its run.
    db.transaction([&] {
      const QString today = Streak::getReference(at);
      const auto newest = db.selectOne<StreakData>({}, StreakTable::id);
      // Further practice on the same day ends here, which keeps a day from being counted twice.
      if (newest && newest->date_reference == today) return;

      // With `at` on 10 May at 15:00 this is the reference of 9 May.
      const QString yesterday = Streak::getReference(at.addSecs(-24 * 3600));
      if (const auto previous = db.selectOne<StreakData>({eq(StreakTable::date_reference, yesterday)})) {
        createStreakIn(db, dayOfRun(practiceType, today, previous->batch_reference));
        // The run is read inside the same transaction, so the count raised is the stored one.
        // Without a run row the day is still recorded and nothing is counted.
        if (const auto run = StreakCountDb::fetchByBatchReferenceIn(db, previous->batch_reference)) {
          StreakCountDb::incrementCountIn(db, *run);
        }
        return;
      }
      // No row for yesterday: a fresh reference links this first day to a new run with count 1.
      const QString reference = Helpers::generateReference();
      createStreakIn(db, dayOfRun(practiceType, today, reference));
      StreakCount run;
      run.count = 1;
      run.active = 1;
      run.batch_reference = reference;
      run.start_date = Helpers::dateToString(at);
      // A run of one day starts and ends at the same moment; later days move only the end.
      run.end_date = run.start_date;
      StreakCountDb::createIn(db, run);
    });
  });
}

StreakCountDb::StreakCountDb(DbConnection* connection)
    : connection_(connection ? *connection : DbConnection::instance()) {}

void StreakCountDb::createIn(Database& db, const StreakCount& s) {
  StreakCountCompanion c;
  c.count = s.count;
  c.start_date = s.start_date;
  c.end_date = s.end_date;
  c.batch_reference = s.batch_reference;
  c.created_at = Helpers::getCurrentDateTime();
  db.insert(c);
}

std::optional<StreakCount> StreakCountDb::fetchByBatchReferenceIn(Database& db, const QString& batchReference) {
  return firstOf(db.selectOne<StreakCountData>({eq(StreakCountTable::batch_reference, batchReference)}), countFromRow);
}

int StreakCountDb::incrementCountIn(Database& db, const StreakCount& s) {
  // Without an id there is no row to aim the update at, and *s.id below would read an empty value.
  if (!s.id) throw DbError("A streak run can only be counted up by its id");
  StreakCountCompanion c;
  // Counts from the record passed in, not from the row: a record holding 4 writes 5 whatever is
  // stored by then. Read the record in the same job, as recordPracticeDay does.
  c.count = s.count + 1;
  c.end_date = Helpers::getCurrentDateTime();
  return db.update(c, {eq(StreakCountTable::id, *s.id)});
}

QFuture<void> StreakCountDb::create(const StreakCount& streakCount) {
  return connection_.run([streakCount](Database& db) { createIn(db, streakCount); });
}

QFuture<std::optional<StreakCount>> StreakCountDb::fetchByBatchReference(const QString& batchReference) {
  return connection_.run([batchReference](Database& db) { return fetchByBatchReferenceIn(db, batchReference); });
}

QFuture<int> StreakCountDb::incrementCount(const StreakCount& streakCount) {
  return connection_.run([streakCount](Database& db) { return incrementCountIn(db, streakCount); });
}

QFuture<std::optional<StreakCount>> StreakCountDb::currentStreakCount() {
  // At 15:00 on 10 May the threshold is 9 May at 00:00, so a run last extended at any hour of
  // yesterday still counts as current.
  const QDateTime dayBefore = Clock::now().addSecs(-24 * 3600);
  const QString threshold = Helpers::dateToString(QDateTime(dayBefore.date(), QTime(0, 0)));
  return connection_.run([threshold](Database& db) {
    return firstOf(
        db.selectOne<StreakCountData>({atLeast(StreakCountTable::end_date, threshold)}, StreakCountTable::id),
        countFromRow);
  });
}

QFuture<std::optional<StreakCount>> StreakCountDb::fetchBestStreak() {
  // Ordering by count puts the longest run first.
  return connection_.run(
      [](Database& db) { return firstOf(db.selectOne<StreakCountData>({}, StreakCountTable::count), countFromRow); });
}

}  // namespace wf
