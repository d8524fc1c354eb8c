// The reminder rules without a window: the record, the lists the settings page edits, the due
// check, the notification hand-off and the desktop scheduler.
#include "recording_work.h"
#include "study_tools_fixture.h"
#include "test_registry.h"

#include "support/notifications/reminders/handle_practice_reminder.h"
#include "support/notifications/reminders/local_notifications.h"
#include "support/notifications/reminders/reminder_book.h"
#include "support/notifications/reminders/work_manager_handler.h"
#include "util/core/clock.h"
#include "util/core/log.h"

#include <QtTest>

using namespace wf;
using namespace wf::test;

namespace {

// Local time throughout, because weekdays and times of day are read from a reminder in local time.
QDateTime at(int y, int m, int d, int h, int min, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), Qt::LocalTime);
}

// 2026-12-14 is a Monday.
ReminderDto picked(int day, int hour, int minute) { return ReminderDto::fromDateTime(at(2026, 12, day, hour, minute)); }

// Keeps the list's order and shows hours and minutes only, so two records picked on different
// dates look the same here. Tests that care which record was kept also compare its weekday or id.
QStringList times(const std::vector<ReminderDto>& list) {
  QStringList out;
  for (const auto& r : list) out << r.timeOfDay().toString("HH:mm");
  return out;
}

// Keeps what would have been shown and answers within the call, so a check that waits for the
// outcome can finish without a real notification.
struct RecordingService : NotificationService {
  QStringList titles, bodies;
  bool accept = true;
  void show(const QString& title, const QString& body, Done done) override {
    titles << title;
    bodies << body;
    done(accept, accept ? QString() : QStringLiteral("refused"));
  }
};

}  // namespace

class ReminderRulesTest : public QObject {
  Q_OBJECT
  RecordingService* service_ = nullptr;

 private slots:
  void init() {
    openPrefs();
    // The tests share one store, so each starts by emptying the reminders the one before it saved.
    PrefsHandler::updateReminders({});
    // Reminders already notified are remembered for the whole run. The "paused" and "detached"
    // cases use the same 08:00 reminder, so without this the second would stay silent.
    HandlePracticeReminder::forgetDeliveredForTests();
    LocalNotifications::resetForTests();
    auto service = std::make_unique<RecordingService>();
    // Ownership moves to LocalNotifications on the next line. The plain pointer is for reading the
    // results and holds only until the service is reset or replaced.
    service_ = service.get();
    LocalNotifications::instance().setService(std::move(service));
  }
  void cleanup() {
    Clock::setNowForTests({});
    LocalNotifications::resetForTests();
  }

  void recordForms() {
    const ReminderDto r = ReminderDto::fromDateTime(at(2026, 12, 16, 8, 30, 45, 900));
    QCOMPARE(r.weekday, 3);
    // The full moment is stored, down to the milliseconds. Only timeOfDay() cuts it to the minute:
    // 08:30:45.900 reads as 08:30.
    QCOMPARE(r.time, at(2026, 12, 16, 8, 30, 45, 900).toMSecsSinceEpoch());
    QCOMPARE(r.id(), "3-" + QString::number(r.time));
    QCOMPARE(r.timeOfDay(), QTime(8, 30));
    // Compared as text, so the order of the two keys in the stored form is fixed as well, weekday
    // first.
    QCOMPARE(QString::fromStdString(r.toJson().dump()), QString("{\"weekday\":3,\"time\":%1}").arg(r.time));
    QCOMPARE(ReminderDto::fromJson(r.toJson()), r);
    QVERIFY(r.toString().startsWith("weekday = 3, time = " + QString::number(r.time) + " - 2026-12-16 08:30:45.900"));
    // Year and month come from the given date; day, hour and minute are replaced, and seconds and
    // milliseconds drop to zero. 16 December 17:45:12.005 with day 3 and 14:30 gives 3 December
    // 14:30.
    QCOMPARE(ReminderDto::copyWithDay(at(2026, 12, 16, 17, 45, 12, 5), 3, 14, 30), at(2026, 12, 3, 14, 30));
    // Hour and minute default to zero, so giving only a day yields its midnight.
    QCOMPARE(ReminderDto::copyWithDay(at(2026, 12, 16, 17, 45, 12, 5), 16), at(2026, 12, 16, 0, 0));
  }

  void addingUnderAllFillsEveryWeekday() {
    ReminderBook book;
    QVERIFY(book.universalReminders().empty());
    const ReminderDto eight = picked(14, 8, 0);
    QCOMPARE(book.add(ReminderBook::kAllKey, eight), ReminderBook::Added::Added);
    for (const QString& day : ReminderBook::weekdayKeys()) {
      QCOMPARE(book.rowList(day).size(), size_t(1));
      // Each weekday gets the same record, still carrying the Monday it was picked on; the weekday
      // inside it isn't adapted to the list.
      QCOMPARE(book.rowList(day)[0].id(), eight.id());
    }
    // Seven entries, yet one under All: a time counts there once when every weekday has it.
    QCOMPARE(book.universalReminders().size(), size_t(1));
    QVERIFY(book.hasAnyReminder());

    book.remove("2", eight);  // Tuesday only
    QVERIFY(book.rowList("2").empty());
    QCOMPARE(book.rowList("1").size(), size_t(1));
    QCOMPARE(book.rowList("7").size(), size_t(1));
    // Six weekdays out of seven are not enough, so removing it on Tuesday alone takes it off All.
    QVERIFY(book.universalReminders().empty());

    book.add("2", eight);
    // Nothing has to be added under All itself: as soon as the seventh weekday has the time again,
    // it reappears there.
    QCOMPARE(book.universalReminders().size(), size_t(1));
    // Under All a removal works like an addition, on all seven lists.
    book.remove(ReminderBook::kAllKey, eight);
    for (const QString& day : ReminderBook::weekdayKeys()) QVERIFY(book.rowList(day).empty());
    QVERIFY(!book.hasAnyReminder());
  }

  void singleWeekdaysNeverShowUnderAll() {
    ReminderBook book;
    // The same time on six weekdays, with Sunday left out, which is the closest a book can come to
    // "All" without reaching it.
    for (const QString& day : QStringList{"1", "2", "3", "4", "5", "6"}) book.add(day, picked(14, 9, 30));
    QVERIFY(book.universalReminders().empty());
    QVERIFY(book.rowList(ReminderBook::kAllKey).empty());
    // The key "7" is absent: asking for the All list above didn't create an empty list for Sunday.
    QCOMPARE(book.map().keys(), (std::vector<QString>{"1", "2", "3", "4", "5", "6"}));
  }

  // One time of day is one reminder of a weekday, whatever date it was picked on.
  void sameTimeOfDayIsKeptOnce_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<int>("secondDay");
    QTest::newRow("same day") << "3" << 14 << 14;
    QTest::newRow("later date, other weekday") << "3" << 14 << 15;
    QTest::newRow("a week later") << "3" << 14 << 21;
    // The two dates are a Monday and a Thursday, so the second record differs in weekday and
    // milliseconds and still counts as set on every day.
    QTest::newRow("under All, later date") << "0" << 14 << 17;
  }
  void sameTimeOfDayIsKeptOnce() {
    QFETCH(QString, row);
    QFETCH(int, firstDay);
    QFETCH(int, secondDay);
    ReminderBook book;
    QCOMPARE(book.add(row, picked(firstDay, 8, 0)), ReminderBook::Added::Added);
    // The caller learns of the refusal from the result, which lets the page show its message; the
    // list stays as it was.
    QCOMPARE(book.add(row, picked(secondDay, 8, 0)), ReminderBook::Added::AlreadySet);
    QCOMPARE(times(book.rowList(row)), QStringList{"08:00"});
    QCOMPARE(book.add(row, picked(secondDay, 8, 30)), ReminderBook::Added::Added);
    QCOMPARE(times(book.rowList(row)), (QStringList{"08:00", "08:30"}));
  }

  void allAddsOnlyToDaysWithoutThatTime() {
    ReminderBook book;
    book.add("1", picked(14, 8, 0));
    // Monday already has 08:00 and is passed over, while the other six weekdays get the record
    // picked on Wednesday.
    book.add(ReminderBook::kAllKey, picked(16, 8, 0));
    for (const QString& day : ReminderBook::weekdayKeys()) QCOMPARE(times(book.rowList(day)), QStringList{"08:00"});
    QCOMPARE(book.rowList("1")[0].weekday, 1);  // Monday keeps its own
    // Monday's record has another id than the other six, so All must compare times of day and not
    // ids to find 08:00 here.
    QCOMPARE(times(book.universalReminders()), QStringList{"08:00"});
  }

  void storedDuplicatesReadAsOne() {
    Reminders stored;
    // The first two are 07:00 from a Monday and a Tuesday. Loading keeps the first, which is why
    // the weekday checked below is 1.
    stored.put("5", {picked(14, 7, 0), picked(15, 7, 0), picked(15, 7, 30)});
    const ReminderBook book(stored);
    QCOMPARE(times(book.rowList("5")), (QStringList{"07:00", "07:30"}));
    QCOMPARE(book.rowList("5")[0].weekday, 1);
  }

  void storedAndReadBack() {
    ReminderBook book;
    book.add("4", picked(14, 6, 30));
    book.add(ReminderBook::kAllKey, picked(14, 20, 0));
    PrefsHandler::updateReminders(book.map());
    const Reminders back = PrefsHandler::getReminders();
    QCOMPARE(back, book.map());
    // Keys keep the order in which they were first used: Thursday by itself, then the remaining
    // weekdays when All was filled. Storing and reading must not sort them.
    QCOMPARE(back.keys(), (std::vector<QString>{"4", "1", "2", "3", "5", "6", "7"}));
  }

  // Reminder at 08:00 on Wednesday's list; the check runs on Wednesday unless told.
  void dueTable_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("due");
    QTest::newRow("07:50") << at(2026, 12, 16, 7, 50) << true;
    QTest::newRow("08:00:00.000") << at(2026, 12, 16, 8, 0, 0, 0) << true;
    // A reminder is due from the moment of the check up to, but not including, fifteen minutes
    // later. At 07:45 that ends just short of 08:00; one millisecond later 08:00 is inside.
    QTest::newRow("07:45") << at(2026, 12, 16, 7, 45) << false;
    QTest::newRow("07:45:00.001") << at(2026, 12, 16, 7, 45, 0, 1) << true;
    // Once the time has passed, even by a millisecond, the reminder is no longer due. That is why
    // a timed run checks at its mark and not at the moment it happens to start.
    QTest::newRow("08:00:00.001") << at(2026, 12, 16, 8, 0, 0, 1) << false;
    QTest::newRow("08:01") << at(2026, 12, 16, 8, 1) << false;
    QTest::newRow("Thursday 07:50") << at(2026, 12, 17, 7, 50) << false;
    QTest::newRow("Tuesday 08:00") << at(2026, 12, 15, 8, 0) << false;
  }
  void dueTable() {
    QFETCH(QDateTime, now);
    QFETCH(bool, due);
    Reminders reminders;
    reminders.put("3", {picked(14, 8, 0)});  // picked on a Monday, kept on Wednesday
    // Belongs to Thursday at 23:00, so the Thursday 07:50 case has a list to look at and still
    // finds nothing due.
    reminders.put("4", {picked(14, 23, 0)});
    QCOMPARE(HandlePracticeReminder::dueReminders(reminders, now).size(), size_t(due ? 1 : 0));
  }

  void twoDueRemindersGiveTwoNotificationsOneTimeGivesOne() {
    Reminders reminders;
    // At 07:58 the span reaches to just before 08:13. It takes in 08:00 and 08:10 but not 09:00,
    // and the second 08:00, picked on another date, isn't counted again.
    reminders.put("3", {picked(14, 8, 0), picked(14, 8, 10), picked(15, 8, 0), picked(14, 9, 0)});
    QCOMPARE(times(HandlePracticeReminder::dueReminders(reminders, at(2026, 12, 16, 7, 58))),
             (QStringList{"08:00", "08:10"}));
  }

  void appStateDecides_data() {
    QTest::addColumn<std::optional<QString>>("state");
    QTest::addColumn<bool>("shown");
    QTest::newRow("paused") << std::optional<QString>("paused") << true;
    QTest::newRow("detached") << std::optional<QString>("detached") << true;
    QTest::newRow("resumed") << std::optional<QString>("resumed") << false;
    QTest::newRow("absent") << std::optional<QString>() << false;
  }
  void appStateDecides() {
    QFETCH(std::optional<QString>, state);
    QFETCH(bool, shown);
    Reminders reminders;
    reminders.put("3", {picked(14, 8, 0)});
    PrefsHandler::updateReminders(reminders);
    // The stored state outlives a test, so the "absent" case has to remove what the case before it
    // left; skipping the call would keep "resumed".
    if (state) PrefsHandler::setAppState(*state);
    else PrefsHandler::discardUnreadable(PrefsHandler::kAppState, "test");
    // If the case has no state, none may be stored; for the other cases this holds by itself.
    QVERIFY(!PrefsHandler::getAppState().has_value() || state.has_value());
    // The greeting takes the third value, "ada01", and not the full name.
    User user("Ada Obi", "0800", "ada01");
    PrefsHandler::saveUser(user);
    LocalNotifications::instance().setTitle("Qor UTME");
    // At 07:50 the 08:00 reminder is due in all four cases, so only the app state decides what is
    // shown. The added step turns the finished run into a value to wait for.
    WF_AWAIT(done, HandlePracticeReminder(at(2026, 12, 16, 7, 50)).run().then([] { return true; }));
    QVERIFY(done);
    if (!shown) {
      QVERIFY(service_->bodies.isEmpty());
      return;
    }
    QCOMPARE(service_->bodies,
             QStringList{"Hi ada01, It's practice time. Open the app now and take advantage of the wide range of "
                         "resources to get yourself prepared for the coming exam"});
    QCOMPARE(service_->titles, QStringList{"Qor UTME"});
  }

  void overlappingChecksNotifyOnce() {
    Reminders reminders;
    reminders.put("3", {picked(14, 8, 0)});
    PrefsHandler::updateReminders(reminders);
    PrefsHandler::setAppState("paused");
    // Both checks have 08:00 within their fifteen minutes. The second must find it already
    // notified, or the user would see it twice.
    for (const QDateTime& now : {at(2026, 12, 16, 7, 50), at(2026, 12, 16, 7, 59, 30)}) {
      WF_AWAIT(done, HandlePracticeReminder(now).run().then([] { return true; }));
      QVERIFY(done);
    }
    QCOMPARE(service_->bodies.size(), 1);
  }

  void greetingWithoutUser() {
    // Without a user the name goes together with its space, leaving "Hi," and not "Hi ,".
    QCOMPARE(HandlePracticeReminder::reminderText(std::nullopt),
             QString("Hi, It's practice time. Open the app now and take advantage of the wide range of resources to "
                     "get yourself prepared for the coming exam"));
  }

  void taskHandler_data() {
    QTest::addColumn<QString>("task");
    QTest::addColumn<bool>("checks");
    QTest::newRow("practice-reminder") << "practice-reminder" << true;
    QTest::newRow("other") << "sync-forum" << false;
  }
  void taskHandler() {
    QFETCH(QString, task);
    QFETCH(bool, checks);
    const QDateTime now = QDateTime::currentDateTime();
    // No check time is passed to the task below, so it uses the clock's present. Holding the clock
    // still keeps the reminder the same distance ahead however long the run takes.
    Clock::setFixedForTests(now);
    Reminders reminders;
    // One minute ahead lies well within the fifteen minutes of a check, under the key of today's
    // weekday.
    reminders.put(QString::number(now.date().dayOfWeek()), {ReminderDto::fromDateTime(now.addSecs(60))});
    PrefsHandler::updateReminders(reminders);
    PrefsHandler::setAppState("paused");
    LogCapture logs;
    QVERIFY(WorkManagerHandler::executeTask(task, std::nullopt));
    // executeTask returns before the check has finished, so the notification is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(service_->bodies.size(), checks ? 1 : 0, kWaitMs);
    QVERIFY(logs.lines().contains("Native called background task: " + task));
  }

  void dispatcherHandsTheHandlerToTheService() {
    auto work = std::make_unique<RecordingWork>();
    // The manager takes ownership with setService; this pointer stays valid until another service
    // is set at the end of the test.
    RecordingWork* recorded = work.get();
    WorkManagerHandler::instance().setService(std::move(work));
    LogCapture logs;
    callbackDispatcher();
    QVERIFY(logs.lines().contains("callbackDispatcher called"));
    QVERIFY(recorded->handler);
    // The handler also answers true for a task it doesn't know, as the "other" case of taskHandler
    // shows for executeTask.
    QVERIFY(recorded->handler("anything", std::nullopt));
    WF_AWAIT(scheduled, WorkManagerHandler::instance().schedulePracticeReminder().then([] { return true; }));
    QVERIFY(scheduled);
    QCOMPARE(recorded->scheduled, QStringList{"practice-reminder"});
    // The manager is shared by the whole run, so the desktop service goes back in for the tests
    // that follow.
    WorkManagerHandler::instance().setService(std::make_unique<DesktopWorkService>());
  }

  void nextRunMarks_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("next");
    QTest::newRow("07:50") << at(2026, 12, 16, 7, 50) << at(2026, 12, 16, 8, 0);
    // The next run is strictly later than the given time. If 08:00 gave 08:00 again, a timer set
    // from a mark would fire for that same mark once more.
    QTest::newRow("on a mark") << at(2026, 12, 16, 8, 0) << at(2026, 12, 16, 8, 15);
    QTest::newRow("just before") << at(2026, 12, 16, 8, 14, 59, 999) << at(2026, 12, 16, 8, 15);
    QTest::newRow("midnight") << at(2026, 12, 16, 0, 0) << at(2026, 12, 16, 0, 15);
    // The marks go on across midnight, so the last one of a day is followed by 00:00 of the next
    // date.
    QTest::newRow("end of day") << at(2026, 12, 16, 23, 50) << at(2026, 12, 17, 0, 0);
  }
  void nextRunMarks() {
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, next);
    QCOMPARE(DesktopWorkService::nextRunAfter(now), next);
  }

  // Run on the marks of a day, every reminder slot of that weekday is due at exactly one run,
  // midnight included.
  void everySlotIsDueAtOneMark() {
    QList<QDateTime> runs;
    // Starts on midnight itself, since nextRunAfter never returns the time it is given, and ends
    // when a mark falls on the next date. Four marks an hour over 24 hours give 96.
    for (QDateTime run = at(2026, 12, 16, 0, 0); run.date() == QDate(2026, 12, 16);
         run = DesktopWorkService::nextRunAfter(run))
      runs << run;
    QCOMPARE(runs.size(), 96);
    for (int slot = 0; slot < 48; ++slot) {
      Reminders reminders;
      // Slot 17 gives hour 17 / 2 = 8 and, being odd, minute 30, so 08:30. The record is dated
      // Monday but sits on Wednesday's list, the day of the runs.
      reminders.put("3", {ReminderDto::fromDateTime(at(2026, 12, 14, slot / 2, slot % 2 ? 30 : 0))});
      int hits = 0;
      // Each run covers the fifteen minutes up to the next mark, so the spans meet without gap or
      // overlap. No hit would mean a lost reminder, two hits a repeated one.
      for (const QDateTime& r : runs) hits += int(HandlePracticeReminder::dueReminders(reminders, r).size());
      QVERIFY2(hits == 1, qPrintable(QString("slot %1 due %2 times").arg(slot).arg(hits)));
    }
  }

  void desktopServiceRunsAtOnceThenOnTheMarks() {
    Clock::setFixedForTests(at(2026, 12, 16, 7, 50));
    DesktopWorkService service;
    QStringList ran;
    QList<std::optional<Json>> inputs;
    service.setTaskHandler([&](const QString& task, const std::optional<Json>& input) {
      ran << task;
      inputs << input;
      return true;
    });
    service.schedulePeriodic("practice-reminder");
    service.schedulePeriodic("practice-reminder");  // already scheduled
    // The start run comes through the event loop, so it is waited for. The list must hold a single
    // entry although scheduling was asked for twice.
    QTRY_COMPARE_WITH_TIMEOUT(ran, QStringList{"practice-reminder"}, kWaitMs);
    QVERIFY(!inputs[0].has_value());  // the start run checks at the present
    QCOMPARE(service.nextRun(), std::optional<QDateTime>(at(2026, 12, 16, 8, 0)));

    // Forty milliseconds past the mark a check at the present would miss an 08:00 reminder. The
    // input therefore carries the mark itself, 08:00:00.000, as the time to check at.
    Clock::setFixedForTests(at(2026, 12, 16, 8, 0, 0, 40));  // the timer comes a little late
    service.fireForTests();
    QCOMPARE(ran.size(), 2);
    QVERIFY(inputs[1].has_value());
    QCOMPARE((*inputs[1])["scheduled_at"].get<qint64>(), at(2026, 12, 16, 8, 0).toMSecsSinceEpoch());
    QCOMPARE(service.nextRun(), std::optional<QDateTime>(at(2026, 12, 16, 8, 15)));

    // The planned mark was 08:15, nearly two hours back. Checking at it would announce reminders
    // long past, so no mark is passed on and the run checks at the present, then plans 10:15.
    Clock::setFixedForTests(at(2026, 12, 16, 10, 3));  // woke from sleep long after the mark
    service.fireForTests();
    QVERIFY(!inputs[2].has_value());
    QCOMPARE(service.nextRun(), std::optional<QDateTime>(at(2026, 12, 16, 10, 15)));
  }

  void scheduledMarkIsTheCheckTime() {
    Reminders reminders;
    reminders.put("3", {picked(14, 0, 0)});
    PrefsHandler::updateReminders(reminders);
    PrefsHandler::setAppState("paused");
    // Thirty milliseconds after midnight the 00:00 reminder is no longer due by the clock. It is
    // shown only because the task takes its check time from "scheduled_at".
    Clock::setFixedForTests(at(2026, 12, 16, 0, 0, 0, 30));
    Json input = Json::object();
    input["scheduled_at"] = at(2026, 12, 16, 0, 0).toMSecsSinceEpoch();
    QVERIFY(WorkManagerHandler::executeTask("practice-reminder", input));
    QTRY_COMPARE_WITH_TIMEOUT(service_->bodies.size(), 1, kWaitMs);
  }
};

WF_REGISTER_TEST(ReminderRulesTest)
#include "test_reminder_rules.moc"
