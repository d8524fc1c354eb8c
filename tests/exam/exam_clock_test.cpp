// The exam count-down (ticked by hand, and once by its real timer), the duration texts and
// submission happening once whatever asks for it.
#include "exam_fixtures.h"
#include "settle.h"
#include "support/exam/exam_clock.h"
#include "support/exam/exam_submission.h"
#include "support/exam/exam_timer.h"
#include "support/exam/my_duration.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QtTest>

using namespace wf;
using namespace wf::test;

namespace {
// Checks the exam count-down, the duration texts and the single submission of an exam. ExamTimer
// counts seconds and reports through two callbacks; ExamClock runs one for an exam, writes the
// time left back to it and emits the text and time-up; ExamSubmission scores the exam. The Exam is
// the state they share, and examWithSeconds sets its time left after construction, so each test
// picks its own start. Most tests call tick() by hand, one call per second, and so need no
// waiting.
std::shared_ptr<Exam> examWithSeconds(int seconds) {
  auto exam = std::make_shared<Exam>(120, std::vector<ExamCoursePtr>{subject(1, "MTH", 4)}, "User");
  exam->timeRemaining = seconds;
  return exam;
}
}  // namespace

class ExamClockTest : public QObject {
  Q_OBJECT

 private slots:
  void countsDownAndWritesBack() {
    auto exam = examWithSeconds(7200);
    ExamClock clock(exam);
    QSignalSpy texts(&clock, &ExamClock::textChanged);
    QSignalSpy timeUp(&clock, &ExamClock::timeUp);
    clock.start();
    // start() sends the full time at once, before a second has passed.
    QCOMPARE(texts.count(), 1);
    QCOMPARE(texts.last().at(0).toString(), QString("02:00:00"));
    clock.timer().tick();
    QCOMPARE(texts.last().at(0).toString(), QString("01:59:59"));
    // 7200 - 1 = 7199, which is 1 h 59 min 59 s. The exam is updated on the tick itself, so it
    // holds the current time even if the clock is never stopped.
    QCOMPARE(exam->timeRemaining, 7199);
    QCOMPARE(clock.text(), QString("01:59:59"));
    QCOMPARE(timeUp.count(), 0);
    QVERIFY(clock.timer().isRunning());
  }

  void lastSecondFiresTimeUpOnce() {
    auto exam = examWithSeconds(2);
    ExamClock clock(exam);
    // Both signals go into one list, because their order relative to each other is what is tested.
    QStringList order;
    connect(&clock, &ExamClock::textChanged, this, [&](const QString& t) { order << t; });
    connect(&clock, &ExamClock::timeUp, this, [&] { order << "time-up"; });
    clock.start();
    clock.timer().tick();
    clock.timer().tick();
    clock.timer().tick();  // after time-up: the clock is stopped and ignores ticks
    // The second tick reaches 0 and emits time-up before the text "00:00:00", so a time-up handler
    // runs while the last text sent is still "00:00:01". The extra parentheses keep the macro from
    // splitting the list at its commas.
    QCOMPARE(order, (QStringList{"00:00:02", "00:00:01", "time-up", "00:00:00"}));
    QVERIFY(!clock.timer().isRunning());
    QCOMPARE(exam->timeRemaining, 0);
    QCOMPARE(clock.timer().remaining(), 0);
  }

  void startWithoutTimeIsTimeUp_data() {
    QTest::addColumn<int>("seconds");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
  }
  void startWithoutTimeIsTimeUp() {
    QFETCH(int, seconds);
    int timeUps = 0;
    QList<int> ticks;
    ExamTimer timer([&](int r) { ticks << r; }, [&] { ++timeUps; });
    timer.start(seconds);
    QCOMPARE(timeUps, 1);
    // A start at 0 or -5 is reported as 0, so a negative time never reaches the display.
    QCOMPARE(ticks, QList<int>{0});
    QVERIFY(!timer.isRunning());
  }

  void resumedExamContinuesFromItsTime() {
    auto exam = examWithSeconds(4000);
    ExamClock clock(exam);
    clock.start();
    // 4000 = 1 x 3600 + 6 x 60 + 40.
    QCOMPARE(clock.text(), QString("01:06:40"));
    clock.stop();
    QVERIFY(!clock.timer().isRunning());
    QCOMPARE(exam->timeRemaining, 4000);  // stopping keeps what the exam holds
    // A new clock takes its start from exam->timeRemaining, not from the old clock: 4000 becomes
    // 3999 after one tick, shown as 01:06:39.
    ExamClock again(exam);
    again.start();
    again.timer().tick();
    QCOMPARE(again.text(), QString("01:06:39"));
  }

  void stopOnlyActsOnARunningTimer() {
    // No callbacks are given, so start() and tick() must work without them.
    ExamTimer timer({}, {});
    // Stopping before any start must do no harm and leave the duration at 0.
    timer.stop();
    QCOMPARE(timer.duration(), 0);
    timer.start(10);
    timer.tick();
    QCOMPARE(timer.timeElapsed(), 1);
    QCOMPARE(timer.remaining(), 9);
    timer.stop();
    // stop() clears both the duration and the elapsed second; it is not a pause, and the tick
    // below must not count.
    QCOMPARE(timer.duration(), 0);
    QCOMPARE(timer.timeElapsed(), 0);
    timer.tick();
    QCOMPARE(timer.timeElapsed(), 0);
  }

  void realTimerReachesTimeUp() {
    auto exam = examWithSeconds(2);
    ExamClock clock(exam);
    QSignalSpy timeUp(&clock, &ExamClock::timeUp);
    clock.start();
    // Runs the event loop while waiting, which the real timer needs in order to fire; kWaitMs must
    // exceed the two seconds counted.
    QTRY_COMPARE_WITH_TIMEOUT(timeUp.count(), 1, kWaitMs);
    QCOMPARE(clock.text(), QString("00:00:00"));
  }

  void clockMayBeDeletedAtTimeUp() {
    auto exam = examWithSeconds(1);
    // A plain pointer, since the time-up handler deletes the clock while its tick() is still
    // running. The zero text normally follows time-up, so the code after that signal must not
    // touch a clock that is gone. The test itself does not use the pointer again either.
    auto* clock = new ExamClock(exam);
    int timeUps = 0;
    connect(clock, &ExamClock::timeUp, this, [&] {
      ++timeUps;
      delete clock;  // the page leaves the clock's screen at time-up
    });
    clock->start();
    clock->timer().tick();
    QCOMPARE(timeUps, 1);
  }

  void durations_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("named");
    // 3725 = 1 x 3600 + 2 x 60 + 5. Each unit takes its plural on its own: "1hr" but "2mins".
    QTest::newRow("3725") << 3725 << "01:02:05"
                          << "1hr 2mins 5secs";
    // Zero minutes are left out but the spaces on both sides stay, so the expected text has two in
    // a row.
    QTest::newRow("3605") << 3605 << "01:00:05"
                          << "1hr  5secs";
    QTest::newRow("61") << 61 << "00:01:01"
                        << "1min 1sec";
    // Zero seconds are named when nothing else is, whereas 7200 gives just "2hrs".
    QTest::newRow("0") << 0 << "00:00:00"
                       << "0secs";
    QTest::newRow("7200") << 7200 << "02:00:00"
                          << "2hrs";
    QTest::newRow("120") << 120 << "00:02:00"
                         << "2mins";
    // Hours do not roll over into days: 360000 / 3600 = 100, and the hour field grows to three
    // digits.
    QTest::newRow("100 hours") << 360000 << "100:00:00"
                               << "100hrs";
  }
  void durations() {
    QFETCH(int, seconds);
    QFETCH(QString, clock);
    QFETCH(QString, named);
    QCOMPARE(MyDuration::secs(seconds).durationString(), clock);
    QCOMPARE(MyDuration::secs(seconds).durationStringNamed(), named);
  }

  void minutes_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("hr");
    QTest::addColumn<int>("min");
    // 125 = 2 x 60 + 5.
    QTest::newRow("125") << 125 << 2 << 5;
    QTest::newRow("45") << 45 << 0 << 45;
    QTest::newRow("660") << 660 << 11 << 0;
  }
  void minutes() {
    QFETCH(int, minutes);
    QFETCH(int, hr);
    QFETCH(int, min);
    QCOMPARE(MyDuration::mins(minutes), (MyDuration{hr, min, 0}));
  }

  // Time-up while the submit dialog is open, then "Yes": only the first submission scores.
  void submissionHappensOnce() {
    auto exam = examWithSeconds(1);
    ExamSubmission submission(exam);
    ExamClock clock(exam);
    int booked = 0;
    // The first submit() must return true and run the callback, which counts the bookings.
    connect(&clock, &ExamClock::timeUp, this, [&] { QVERIFY(submission.submit([&] { ++booked; })); });
    clock.start();
    clock.timer().tick();
    QVERIFY(submission.isSubmitted());
    QVERIFY(exam->examResult);
    // Kept for comparison at the end: a second scoring would also replace the course results.
    const QString reference = exam->examResult->examCourseResults.at(0).reference;
    exam->examResult->score = -1;  // marks the first result: a second scoring would replace it

    // A refused submission must not run its callback, so booked stays at 1.
    QVERIFY(!submission.submit([&] { ++booked; }));  // the dialog's "Yes"
    QVERIFY(!submission.submit());                   // its Y key
    QCOMPARE(booked, 1);
    QCOMPARE(exam->examResult->score, -1);
    QCOMPARE(exam->examResult->examCourseResults.at(0).reference, reference);
  }

  void shownQuestionTimeIsBookedBeforeScoring() {
    auto exam = examWithSeconds(600);
    ExamCourse& s = *exam->exam_courses.at(0);
    // Gives the third question a topic; the others have none, so topic 9 collects this question's
    // time alone.
    s.questions->at(2).topic_id = 9;
    s.questionAttemptHandler.updateTimeSpent(s.questions->at(0), 20);
    ExamSubmission submission(exam);
    // The 30 seconds are booked inside the callback, so they count just if it runs before scoring:
    // 20 + 30 = 50 for the subject, 30 for topic 9.
    QVERIFY(submission.submit([&] { s.questionAttemptHandler.updateTimeSpent(s.questions->at(2), 30); }));
    const ExamCourseResult& r = exam->examResult->examCourseResults.at(0);
    QCOMPARE(r.time_spent, 50);
    QCOMPARE(r.topic_results.find(9)->totalTimeSpent, 30);
  }
};

WF_REGISTER_TEST(ExamClockTest)
#include "exam_clock_test.moc"
