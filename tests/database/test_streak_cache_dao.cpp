// Streaks, announcements and the cache of computed values, on temporary files.
#include "database/app_notification_db.h"
#include "database/cache/cache_db.h"
#include "database/cache/cache_handler.h"
#include "database/streak_db.h"
#include "database/tables.h"
#include "db_fixture.h"
#include "test_registry.h"
#include "util/core/clock.h"
#include "util/core/log.h"

#include <QTest>

using namespace wf;
using wf::test::at;
using wf::test::await;
using wf::test::failureOf;
using wf::test::TempDb;

namespace {

// The start is fixed, so a test that moves the end of a run can check that its start stayed put.
// The active field is not set here and keeps the default of the type.
StreakCount run(int count, const QString& end, const QString& reference) {
  StreakCount s;
  s.count = count;
  s.start_date = "2024-03-01 08:00:00";
  s.end_date = end;
  s.batch_reference = reference;
  return s;
}

// An empty id leaves the choice of number to the database; a given one is stored as it is.
AppNotification announcement(std::optional<int> id, const QString& title) {
  AppNotification n;
  n.id = id;
  n.title = title;
  n.message = "Body";
  n.created_at = QString("2024-03-01 08:00:00");
  return n;
}

}  // namespace

// Every test opens its own temporary file, and the store objects are built on the connection of
// that TempDb, so it is declared first and outlives them. Where the time matters, the clock is
// fixed by hand before the call that reads it.
class TestStreakCacheDao : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this after each test and each data row, also after a failed one, so a fixed time
  // does not leak into the next.
  void cleanup() { Clock::setNowForTests({}); }

  // With the clock at noon on 10 March, a run is current if its newest day is yesterday or today.
  // The limit is the midnight that begins 9 March, not 24 hours back: 00:00:00 on the 9th still
  // counts and one second earlier does not.
  void currentStreakAtTheDayBoundary_data() {
    QTest::addColumn<QString>("newestEnd");
    QTest::addColumn<bool>("current");
    QTest::newRow("start of yesterday") << "2024-03-09 00:00:00" << true;
    QTest::newRow("today") << "2024-03-10 07:00:00" << true;
    QTest::newRow("last second of the day before") << "2024-03-08 23:59:59" << false;
  }
  void currentStreakAtTheDayBoundary() {
    QFETCH(QString, newestEnd);
    QFETCH(bool, current);
    TempDb temp("streak_current");
    StreakCountDb runs(&temp.conn());
    // This run ended long ago. It makes sure that, when the newest run is too old, the answer is
    // none and not some other stored run.
    await(runs.create(run(2, "2024-03-01 08:00:00", "old")));
    await(runs.create(run(4, newestEnd, "newest")));
    Clock::setFixedForTests(at("2024-03-10 12:00:00"));
    const auto found = await(runs.currentStreakCount());
    QCOMPARE(found.has_value(), current);
    if (current) QCOMPARE(found->batch_reference, QString("newest"));
  }

  void ofTwoCurrentRunsTheLastInsertedWins() {
    TempDb temp("streak_two_current");
    StreakCountDb runs(&temp.conn());
    await(runs.create(run(2, "2024-03-10 09:00:00", "first")));
    // The second run ends a day before the first, yet it is the one returned: among current runs
    // the order of insertion decides, not the end date.
    await(runs.create(run(1, "2024-03-09 09:00:00", "second")));
    Clock::setFixedForTests(at("2024-03-10 12:00:00"));
    QCOMPARE(await(runs.currentStreakCount())->batch_reference, QString("second"));
  }

  void bestStreakAndCountingUp() {
    TempDb temp("streak_best");
    StreakCountDb runs(&temp.conn());
    QVERIFY(!await(runs.fetchBestStreak()).has_value());
    // The largest count is stored between two smaller ones, so neither the first nor the last
    // inserted row would pass for the best.
    await(runs.create(run(3, "2024-03-03 08:00:00", "a")));
    await(runs.create(run(5, "2024-03-05 08:00:00", "b")));
    await(runs.create(run(4, "2024-03-06 08:00:00", "c")));
    QCOMPARE(await(runs.fetchBestStreak())->count, 5);

    Clock::setFixedForTests(at("2024-03-07 18:30:00"));
    // The run is read back before counting up because incrementCount is given the stored row, not
    // the object that was built for create.
    const StreakCount c = *await(runs.fetchByBatchReference("c"));
    QCOMPARE(c.active, 1);
    // The result is the number of rows changed, not the new count. The count goes from 4 to 5, the
    // end moves to the fixed time and the start is left alone.
    QCOMPARE(await(runs.incrementCount(c)), 1);
    const StreakCount after = *await(runs.fetchByBatchReference("c"));
    QCOMPARE(after.count, 5);
    QCOMPARE(after.end_date, QString("2024-03-07 18:30:00"));
    QCOMPARE(after.start_date, c.start_date);
  }

  void daysByTimeIncludeTheSameSecond() {
    TempDb temp("streak_by_time");
    StreakDb days(&temp.conn());
    QVERIFY(!await(days.last()).has_value());
    for (const QString& when : {QString("2024-03-01 09:00:00"), QString("2024-03-02 09:00:00")}) {
      // The streak is given no time of its own, just a day, so the time that fetchByTime compares
      // with comes from the clock at the moment of create. It must be fixed anew before each one.
      Clock::setFixedForTests(at(when));
      Streak s;
      s.practice_type = "exam";
      s.date_reference = when.left(10);
      s.batch_reference = "b";
      await(days.create(s));
    }
    // The lower limit is inclusive: the day stored at exactly 09:00:00 is found, and asking from
    // one second later finds nothing. Asking from 1 March gives both days, newest first.
    QCOMPARE(await(days.fetchByTime(at("2024-03-02 09:00:00"))).size(), std::size_t(1));
    QCOMPARE(await(days.fetchByTime(at("2024-03-01 09:00:00"))).front().date_reference, QString("2024-03-02"));
    QVERIFY(await(days.fetchByTime(at("2024-03-02 09:00:01"))).empty());
    QCOMPARE(await(days.fetchByReference("2024-03-01"))->date_reference, QString("2024-03-01"));
    QCOMPARE(await(days.last())->date_reference, QString("2024-03-02"));
  }

  void recordingPracticeDays() {
    TempDb temp("streak_record");
    StreakDb days(&temp.conn());
    StreakCountDb runs(&temp.conn());
    // Fixes the clock and passes the same time as the practice time, so that the stored stamp and
    // the day recorded agree.
    auto record = [&](const QString& when) {
      Clock::setFixedForTests(at(when));
      await(days.recordPracticeDay("exam", at(when)));
    };
    record("2024-03-08 20:00:00");
    record("2024-03-08 21:00:00");  // same day: nothing
    record("2024-03-09 07:00:00");  // next day: joins the run
    const auto best = *await(runs.fetchBestStreak());
    QCOMPARE(best.count, 2);
    QCOMPARE(best.end_date, QString("2024-03-09 07:00:00"));
    QCOMPARE(best.start_date, QString("2024-03-08 20:00:00"));
    // Nothing was recorded on the 10th or 11th, so the run of two days is not continued and the
    // new one starts at 1. Days stored so far are the 8th, 9th and 12th: three rows from four
    // calls.
    record("2024-03-12 07:00:00");  // a gap: a new run
    QCOMPARE(await(runs.currentStreakCount())->count, 1);
    QCOMPARE(await(days.fetchByTime(at("2024-03-01 00:00:00"))).size(), std::size_t(3));

    // Racing records of one day store one day.
    std::vector<QFuture<void>> racing;
    // Five records are started without waiting for one another. The day is taken from the time
    // passed in, the 13th, as the clock still stands at the 12th. One of them adds the fourth day
    // and lifts the run to 2; the others must find that day already there. A different practice
    // type still joins the same run.
    for (int i = 0; i < 5; ++i) racing.push_back(days.recordPracticeDay("flash_card", at("2024-03-13 08:00:00")));
    for (auto& f : racing) await(f);
    QCOMPARE(await(days.fetchByTime(at("2024-03-01 00:00:00"))).size(), std::size_t(4));
    QCOMPARE(await(runs.currentStreakCount())->count, 2);
  }

  void announcements() {
    TempDb temp("announcements");
    AppNotificationDb store(&temp.conn());
    QVERIFY(!await(store.last()).has_value());
    QCOMPARE(await(store.unreadNotificationCount()), 0);
    await(store.createIfNotExists(announcement(57, "First")));
    // An id that is already stored makes this call do nothing, so the title stays "First". The
    // plain create further down fails for the same id instead.
    await(store.createIfNotExists(announcement(57, "Again")));
    QCOMPARE(await(store.find(57))->title, QString("First"));
    QCOMPARE(*await(store.last())->id, 57);
    QCOMPARE(await(store.unreadNotificationCount()), 1);
    QCOMPARE(*await(store.find(57))->created_at, QString("2024-03-01 08:00:00"));

    // Without an id there is nothing to compare, so equal texts are stored twice. SQLite numbers
    // on from the largest id, 57, which gives 58 and 59: three unread rows, with 59 first in the
    // list.
    await(store.createIfNotExists(announcement(std::nullopt, "No id")));
    await(store.createIfNotExists(announcement(std::nullopt, "No id")));
    QCOMPARE(await(store.unreadNotificationCount()), 3);
    QCOMPARE(await(store.fetchAll()).front().id.value_or(0), 59);
    QVERIFY(!failureOf(store.create(announcement(57, "Duplicate"))).isEmpty());
    QVERIFY(!await(store.find(1)).has_value());
  }

  // Ages are measured against noon on 10 June. The limit is strict, so a list is returned below 8
  // days and refused at exactly 8. A time even one second ahead of the clock is refused too, while
  // a row with no time at all is accepted.
  void courseListAge_data() {
    QTest::addColumn<QString>("storedAt");  // empty: no updated_at
    QTest::addColumn<bool>("returned");
    QTest::newRow("7 days 23 hours") << "2024-06-02 13:00:00" << true;
    QTest::newRow("exactly 8 days") << "2024-06-02 12:00:00" << false;
    QTest::newRow("no time stored") << "" << true;
    QTest::newRow("in the future") << "2024-06-10 12:00:01" << false;
  }
  void courseListAge() {
    QFETCH(QString, storedAt);
    QFETCH(bool, returned);
    TempDb temp("cache_age");
    CacheHandler cache(temp.conn());
    Course course;
    course.id = 4;
    course.course_code = "MTH";
    await(cache.setCourseList("main", {course}));
    // The time is written straight to the table, past the cache classes, so that the row can have
    // an age of the test's choosing or none. The key is the fixed prefix with "main" appended
    // directly.
    await(temp.conn().run([storedAt](db::Database& db) {
      db::CacheCompanion c;
      c.updated_at = storedAt.isEmpty() ? db::Value<QString>::null() : db::Value<QString>(storedAt);
      db.update(c, {db::eq(db::CacheTable::key, QString("list_courses_for_exammain"))});
    }));
    Clock::setFixedForTests(at("2024-06-10 12:00:00"));
    const auto list = await(cache.getCoursesList("main"));
    QCOMPARE(list.has_value(), returned);
    if (returned) {
      QCOMPARE(list->size(), std::size_t(1));
      QCOMPARE(list->front().course_code, QString("MTH"));
    }
    // Lists are kept under a key of their own for each name, so storing "main" gives nothing for
    // "literature".
    QVERIFY(!await(cache.getCoursesList("literature")).has_value());
  }

  void createReplacesTheValueOfAKey() {
    TempDb temp("cache_replace");
    CacheDb cache(&temp.conn());
    Clock::setFixedForTests(at("2024-03-01 08:00:00"));
    await(cache.create(Cache{{}, {}, "k", "[1]", {}}));
    Clock::setFixedForTests(at("2024-03-02 09:00:00"));
    // A second create for the same key updates the row in place: the value and updated_at are new,
    // but created_at stays at the time of the first.
    await(cache.create(Cache{{}, {}, "k", "[2]", {}}));
    const Cache stored = *await(cache.fetchByKey("k"));
    QCOMPARE(stored.value, QString("[2]"));
    QCOMPARE(*stored.created_at, QString("2024-03-01 08:00:00"));
    QCOMPARE(*stored.updated_at, QString("2024-03-02 09:00:00"));
    QCOMPARE(await(cache.deleteByKey("k")).message, Res::kDeleted);
    // Deleting a key that is not there is reported in the message and does not fail the future.
    QCOMPARE(await(cache.deleteByKey("k")).message, Res::kFailed);
  }

  void racingCreatesOfOneKeyStoreOneRow() {
    TempDb temp("cache_race");
    CacheDb cache(&temp.conn());
    std::vector<QFuture<void>> writes;
    // All ten writes are posted before any is awaited. Looking for the key and writing the row
    // must be one uninterrupted step, or two writers could both find no row and insert. The jobs
    // run in posting order, so the last value, "9", remains.
    for (int i = 0; i < 10; ++i) writes.push_back(cache.create(Cache{{}, {}, "same", QString::number(i), {}}));
    for (auto& f : writes) await(f);
    const qint64 rows = await(temp.conn().run([](db::Database& db) { return db.count<db::CacheTable>(); }));
    QCOMPARE(rows, qint64(1));
    QCOMPARE(await(cache.fetchByKey("same"))->value, QString("9"));
  }

  void performanceMapsRoundTrip() {
    TempDb temp("cache_performance");
    CacheHandler cache(temp.conn());
    PerformanceMap subjects;
    subjects.put(3, UserPerformance(10, 7, 40));
    await(cache.setPerformanceAnalysis(subjects));
    // The row is read past the handler to pin the stored form: a JSON object whose keys are the
    // ids as text, so id 3 becomes "3".
    const auto stored = await(CacheDb(&temp.conn()).fetchByKey("performance_analysis"));
    QCOMPARE(wf::parseJson(stored->value.toStdString()).size(), std::size_t(1));
    QVERIFY(wf::parseJson(stored->value.toStdString()).contains("3"));
    const auto back = await(cache.getPerformanceAnalysis());
    QCOMPARE(back->keys(), std::vector<int>({3}));
    QVERIFY(*back->find(3) == UserPerformance(10, 7, 40));

    PerformanceMap topics;
    // 20 is put in before 2 on purpose of the check below: the keys must come back as 20, 2, the
    // order of insertion, not sorted by number or text.
    topics.put(20, UserPerformance(1, 1, 5));
    topics.put(2, UserPerformance(2, 0, 5));
    await(cache.setCoursePerformanceAnalysis(12, topics));
    QVERIFY(await(CacheDb(&temp.conn()).fetchByKey("course_performance_analysis12")).has_value());
    QCOMPARE(await(cache.getCoursePerformanceAnalysis(12))->keys(), std::vector<int>({20, 2}));
    await(cache.deletePerformanceAnalysis());
    await(cache.deletePerformanceAnalysis());  // nothing left: still completes
    QVERIFY(!await(cache.getPerformanceAnalysis()).has_value());
    QCOMPARE(CacheHandler::courseListKey("literature"), QString("list_courses_for_examliterature"));
  }

  // A value that does not read is dropped: the read gives none, so the caller computes it again.
  void unreadableCachedValueIsDropped_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("updatedAt");  // empty: as written
    // The 300 opening and closing brackets balance, so this is well-formed JSON under a usable id.
    // Depth is the one reason to refuse it.
    const QString deep = QString("{\"3\":") + QString(300, '[') + QString(300, ']') + "}";
    QTest::newRow("analysis not JSON") << "performance_analysis"
                                       << "not json"
                                       << "";
    QTest::newRow("analysis nested too deep") << "performance_analysis" << deep << "";
    QTest::newRow("analysis with a key that is no id") << "performance_analysis"
                                                       << R"({"x":{}})"
                                                       << "";
    QTest::newRow("topic analysis of the wrong form") << "course_performance_analysis12"
                                                      << R"({"20":[]})"
                                                      << "";
    QTest::newRow("subject list not an array") << "list_courses_for_exammain"
                                               << R"({"id":4})"
                                               << "";
    // An empty array is a readable list, so in this row it is the stored time alone that makes the
    // entry unreadable.
    QTest::newRow("subject list with an unreadable time") << "list_courses_for_exammain"
                                                          << "[]"
                                                          << "yesterday";
  }
  void unreadableCachedValueIsDropped() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, updatedAt);
    TempDb temp("cache_bad");
    CacheHandler cache(temp.conn());
    CacheDb rows(&temp.conn());
    // Stored through CacheDb, which takes the text as it comes; the handler's own setters would
    // write a readable value.
    await(rows.create(Cache{{}, {}, key, value, {}}));
    // A second, readable entry under a different key shows that the cleaning removes one row and
    // not the whole cache. If the key under test is performance_analysis itself, this entry is
    // named "other" to avoid replacing it.
    await(rows.create(Cache{{},
                            {},
                            "performance_analysis" == key ? "other" : "performance_analysis",
                            R"({"3":{"numOfAttempts":1,"numOfCorrectAttempts":1,"numOfQuestions":4}})",
                            {}}));
    if (!updatedAt.isEmpty())
      await(temp.conn().run([key, updatedAt](db::Database& db) {
        db::CacheCompanion c;
        c.updated_at = updatedAt;
        db.update(c, {db::eq(db::CacheTable::key, key)});
      }));
    // The capture has to exist before the read, since the message is logged while reading.
    wf::LogCapture logs;
    // Starts as true so that a data row whose key matches none of the three branches fails the
    // test and does not pass unread.
    bool read = true;
    if (key == "performance_analysis") read = await(cache.getPerformanceAnalysis()).has_value();
    if (key == "course_performance_analysis12") read = await(cache.getCoursePerformanceAnalysis(12)).has_value();
    if (key == "list_courses_for_exammain") read = await(cache.getCoursesList("main")).has_value();
    QVERIFY(!read);
    QVERIFY2(!await(rows.fetchByKey(key)).has_value(), "the value that does not read stays stored");
    QVERIFY(logs.contains("does not read and is dropped"));
    QCOMPARE(await(temp.conn().run([](db::Database& db) { return db.count<db::CacheTable>(); })),
             qint64(1));  // the other kept
  }
};

WF_REGISTER_TEST(TestStreakCacheDao)
#include "test_streak_cache_dao.moc"
