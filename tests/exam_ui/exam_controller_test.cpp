// The sitting of an exam without a window: the stored unfinished exam (when it is written, when
// it goes), the clock's saves, time-up through the app's one-shot scheduler, submission once,
// the failed store that keeps the exam until a retry, and leaving or cancelling.
#include "db_fixture.h"
#include "exam_ui_fixture.h"
#include "test_registry.h"

#include "database/exam_result_db.h"
#include "database/question_attempt_db.h"
#include "database/tables.h"
#include "support/exam_sitting/exam_controller.h"
#include "support/exam/exam_clock.h"
#include "support/prefs/prefs_handler.h"
#include "util/core/clock.h"
#include "util/helpers/helpers.h"

#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {

std::optional<int> storedTimeRemaining() {
  const auto stored = PrefsHandler::getExamJson();
  if (!stored) return std::nullopt;
  return Exam::fromJson(*stored).timeRemaining;
}

// Holds the app's one-shot waits until the test lets them run.
struct HeldWaits {
  struct Wait {
    int ms;
    QPointer<QObject> context;
    std::function<void()> fn;
  };
  std::vector<Wait> waits;
  HeldWaits() {
    Clock::setSchedulerForTests([this](int ms, QObject* context, std::function<void()> fn) {
      waits.push_back({ms, context, std::move(fn)});
    });
  }
  ~HeldWaits() { Clock::setSchedulerForTests({}); }
  // Runs what is held, in order; a wait whose context has gone does not run.
  void runAll() {
    auto due = std::move(waits);
    waits.clear();
    for (Wait& w : due)
      if (w.context) w.fn();
  }
};

// Answers the first question of each subject, the first one right and the others wrong.
void answerFirstQuestions(Exam& exam) {
  for (size_t i = 0; i < exam.exam_courses.size(); ++i) {
    ExamCourse& subject = *exam.exam_courses[i];
    const Question& q = (*subject.questions)[0];
    subject.questionAttemptHandler.setAttempt(q, i == 0 ? q.answer : (q.answer == "A" ? "B" : "A"));
  }
}

std::shared_ptr<Exam> eventExam(bool showResult) {
  auto exam = sampleExam();
  Event event;
  event.id = 77;
  event.show_result = showResult;
  exam->event = event;
  return exam;
}

}  // namespace

class ExamControllerTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    openPrefs();
    PrefsHandler::removeExam();
  }

  void startStoresOnlyExamsWhoseSubjectsAllHaveSessions_data() {
    QTest::addColumn<bool>("everySession");
    QTest::newRow("every subject has a session") << true;
    QTest::newRow("a subject without session") << false;
  }
  void startStoresOnlyExamsWhoseSubjectsAllHaveSessions() {
    QFETCH(bool, everySession);
    PrefsHandler::saveExamJson(sampleExam()->cloneForSave().toJson());  // an older unfinished exam
    auto exam = sampleExam();
    if (!everySession) exam->exam_courses[1]->course_session.reset();
    {
      ExamController controller(exam);
      QCOMPARE(controller.isSavable(), everySession);
      controller.start();
      QCOMPARE(storedTimeRemaining(), everySession ? std::optional<int>(7200) : std::nullopt);
      controller.clock()->timer().tick();
      controller.saveProgress();
      QCOMPARE(storedTimeRemaining(), everySession ? std::optional<int>(7199) : std::nullopt);
      controller.clock()->timer().tick();
    }
    // Going while running keeps the latest time.
    QCOMPARE(storedTimeRemaining(), everySession ? std::optional<int>(7198) : std::nullopt);
  }

  // The clock writes the exam every tenth text it shows (the first text at start and the
  // start's own count); an answer's save starts the count again.
  void clockSavesEveryTenthText() {
    auto exam = sampleExam();
    ExamController controller(exam);
    QSignalSpy texts(&controller, &ExamController::clockTextChanged);
    controller.start();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.first().first().toString(), QStringLiteral("02:00:00"));

    QList<int> savedAt;  // seconds gone when the stored exam changed
    auto run = [&](int seconds) {
      for (int i = 0; i < seconds; ++i) {
        const auto before = storedTimeRemaining();
        controller.clock()->timer().tick();
        if (storedTimeRemaining() != before) savedAt << 7200 - exam->timeRemaining;
        QVERIFY(*storedTimeRemaining() - exam->timeRemaining <= 9);  // never 10 seconds behind
      }
    };
    run(20);
    QCOMPARE(savedAt, (QList<int>{8, 18}));
    QCOMPARE(texts.last().first().toString(), QStringLiteral("01:59:40"));

    controller.saveProgress();  // an answer at 20 seconds
    savedAt.clear();
    run(12);
    QCOMPARE(savedAt, (QList<int>{30}));
  }

  void timeUpSubmitsThroughTheOneShotScheduler() {
    TempDb db(QStringLiteral("controller_time_up"));
    HeldWaits held;
    auto exam = sampleExam(QStringLiteral("exam"), 1);
    exam->timeRemaining = 2;
    answerFirstQuestions(*exam);
    ExamController controller(exam, {.connection = &db.conn()});
    QSignalSpy submitting(&controller, &ExamController::submitting);
    QSignalSpy review(&controller, &ExamController::reviewStarted);
    QSignalSpy result(&controller, &ExamController::resultRequested);
    controller.start();
    controller.clock()->timer().tick();
    QVERIFY(held.waits.empty());
    controller.clock()->timer().tick();  // the last second

    // Submitted only once the clock's tick is over, and only while the sitting is there.
    QCOMPARE(int(held.waits.size()), 1);
    QCOMPARE(held.waits[0].ms, 0);
    QCOMPARE(held.waits[0].context.data(), &controller);
    QCOMPARE(controller.state(), ExamController::State::Running);
    QVERIFY(!exam->examResult);
    QCOMPARE(storedTimeRemaining(), std::optional<int>(2));

    held.runAll();
    QCOMPARE(controller.state(), ExamController::State::Reviewing);
    QVERIFY(exam->isReview());
    QVERIFY(exam->examResult);
    QVERIFY(!controller.clock()->timer().isRunning());
    QCOMPARE(submitting.size(), 1);
    QCOMPARE(review.size(), 1);
    QCOMPARE(result.size(), 1);

    QTRY_COMPARE_WITH_TIMEOUT(storedTimeRemaining(), std::nullopt, kWaitMs);
    const auto stored = await(ExamResultDb(&db.conn()).fetchByReference(exam->examResult->reference));
    QVERIFY(stored);
    QCOMPARE(stored->score, 1);
  }

  void timeUpAfterTheSittingHasGoneSubmitsNothing() {
    HeldWaits held;
    auto exam = sampleExam(QStringLiteral("exam"), 1);
    exam->timeRemaining = 1;
    {
      ExamController controller(exam);
      controller.start();
      controller.clock()->timer().tick();
      QCOMPARE(int(held.waits.size()), 1);
    }
    held.runAll();
    QVERIFY(!exam->examResult);
    QVERIFY(!exam->isReview());
  }

  void submissionStoresOnceThenRemovesTheStoredExam() {
    TempDb db(QStringLiteral("controller_submit"));
    auto exam = sampleExam();
    answerFirstQuestions(*exam);
    ExamController controller(exam, {.connection = &db.conn()});
    QSignalSpy submitting(&controller, &ExamController::submitting);
    QSignalSpy review(&controller, &ExamController::reviewStarted);
    QSignalSpy result(&controller, &ExamController::resultRequested);
    QSignalSpy failed(&controller, &ExamController::saveFailed);
    controller.start();
    QVERIFY(storedTimeRemaining());

    controller.submitNow();
    QVERIFY(controller.resultSaved());
    controller.submitNow();  // a second request asks for the result again and stores nothing
    QCOMPARE(submitting.size(), 2);
    QCOMPARE(review.size(), 1);
    QCOMPARE(result.size(), 2);
    controller.saveProgress();  // nothing is written once submitted
    QTRY_COMPARE_WITH_TIMEOUT(storedTimeRemaining(), std::nullopt, kWaitMs);

    const auto stored = await(ExamResultDb(&db.conn()).fetchByReference(exam->examResult->reference));
    QVERIFY(stored);
    QCOMPARE(int(stored->examCourseResults.size()), 2);
    const auto right =
        await(QuestionAttemptDb(&db.conn()).fetchByQuestionId((*exam->exam_courses[0]->questions)[0].id));
    const auto wrong =
        await(QuestionAttemptDb(&db.conn()).fetchByQuestionId((*exam->exam_courses[1]->questions)[0].id));
    QVERIFY(right && wrong);
    QCOMPARE(right->is_correct, 1);
    QCOMPARE(wrong->is_correct, 0);
    QCOMPARE(failed.size(), 0);
  }

  // A stored exam that another sitting wrote since stays: only this sitting's copy goes.
  void aNewerStoredExamIsNotRemoved() {
    TempDb db(QStringLiteral("controller_newer"));
    auto exam = sampleExam();
    ExamController controller(exam, {.connection = &db.conn()});
    controller.start();
    auto newer = sampleExam();
    newer->timeRemaining = 99;
    PrefsHandler::saveExamJson(newer->cloneForSave().toJson());
    controller.submitNow();
    // The worker runs jobs in order: once this read is done, both stores are, and their
    // endings wait only for the event loop.
    QVERIFY(await(ExamResultDb(&db.conn()).fetchByReference(exam->examResult->reference)));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QCOMPARE(storedTimeRemaining(), std::optional<int>(99));
  }

  void eventThatHidesResultsCompletes_data() {
    QTest::addColumn<bool>("showResult");
    QTest::newRow("shows results") << true;
    QTest::newRow("hides results") << false;
  }
  void eventThatHidesResultsCompletes() {
    QFETCH(bool, showResult);
    TempDb db(QStringLiteral("controller_event"));
    int streaks = 0;
    auto exam = eventExam(showResult);
    ExamController controller(exam, {.recordExamStreak = [&streaks] { ++streaks; }, .connection = &db.conn()});
    QSignalSpy review(&controller, &ExamController::reviewStarted);
    QSignalSpy result(&controller, &ExamController::resultRequested);
    QSignalSpy completed(&controller, &ExamController::completed);
    controller.start();
    controller.submitNow();
    QCOMPARE(controller.state(), showResult ? ExamController::State::Reviewing : ExamController::State::Completed);
    QCOMPARE(exam->isReview(), showResult);
    QCOMPARE(review.size(), showResult ? 1 : 0);
    QCOMPARE(result.size(), showResult ? 1 : 0);
    QCOMPARE(completed.size(), showResult ? 0 : 1);
    QVERIFY(controller.leave());
    QCOMPARE(streaks, showResult ? 1 : 0);  // only a reviewed exam counts for the streak
    QTRY_COMPARE_WITH_TIMEOUT(storedTimeRemaining(), std::nullopt, kWaitMs);
  }

  void failedStoreKeepsTheExamUntilARetrySucceeds() {
    TempDb db(QStringLiteral("controller_blocked"));
    QVERIFY(QDir().mkpath(db.path));  // the database cannot be opened
    auto exam = sampleExam();
    answerFirstQuestions(*exam);
    ExamController controller(exam, {.connection = &db.conn()});
    QSignalSpy failed(&controller, &ExamController::saveFailed);
    controller.start();
    controller.submitNow();
    QVERIFY(failed.wait(kWaitMs));
    // The result and the answers fail for one reason, which is named once, in plain words with
    // the file; SQLite's own text comes last, on its own line.
    QCOMPARE(failed.first().first().toString(),
             QStringLiteral("Your exam could not be saved: The database file %1 cannot be used: it cannot be opened. "
                            "It is kept as an unfinished exam.\nDetails: unable to open database file")
                 .arg(QDir::toNativeSeparators(db.path)));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(storedTimeRemaining(), std::optional<int>(7200));  // kept for resuming
    QCOMPARE(controller.state(), ExamController::State::Reviewing);

    controller.retrySave();                                // the cause is still there: it fails again, nothing lost
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 2, kWaitMs);  // the failure may be told before retrySave returns
    QVERIFY(storedTimeRemaining());

    QVERIFY(QDir().rmdir(db.path));  // the cause is gone
    controller.retrySave();
    QTRY_COMPARE_WITH_TIMEOUT(storedTimeRemaining(), std::nullopt, kWaitMs);
    const auto stored = await(ExamResultDb(&db.conn()).fetchByReference(exam->examResult->reference));
    QVERIFY(stored);
    QCOMPARE(int(stored->examCourseResults.size()), 2);
    const Question& answered = (*exam->exam_courses[0]->questions)[0];
    QVERIFY(await(QuestionAttemptDb(&db.conn()).fetchByQuestionId(answered.id)));
    QCOMPARE(failed.size(), 2);
  }

  // One part fails (its table is missing): the failure is told in plain words, nothing of the
  // exam is stored (result and answers go together), and "Try again" stores each row once.
  void aFailedPartStoresNothingAndTheRetryStoresAllOnce_data() {
    QTest::addColumn<QString>("missing");
    QTest::newRow("the result fails") << "exam_course_result";
    QTest::newRow("the answers fail") << "question_attempt";
  }
  void aFailedPartStoresNothingAndTheRetryStoresAllOnce() {
    QFETCH(QString, missing);
    TempDb temp(QStringLiteral("controller_half_") + missing.left(4));
    auto count = [&temp](const QString& table) {
      return await(temp.conn().run([table](db::Database& d) {
        db::Statement st = d.sqlite().prepare("SELECT COUNT(*) FROM " + table + ";");
        st.step();
        return std::get<qint64>(st.column(0));
      }));
    };
    QCOMPARE(count("exam_result"), qint64(0));  // opened, with every table
    await(temp.conn().run([missing](db::Database& d) { d.sqlite().exec("DROP TABLE " + missing + ";"); }));

    const QDateTime first(QDate(2026, 12, 16), QTime(9, 0), Qt::LocalTime);
    Clock::setFixedForTests(first);
    auto exam = sampleExam();
    answerFirstQuestions(*exam);
    ExamController controller(exam, {.connection = &temp.conn()});
    QSignalSpy failed(&controller, &ExamController::saveFailed);
    controller.start();
    controller.submitNow();
    QVERIFY(failed.wait(kWaitMs));
    const QString message = failed.first().first().toString();
    QVERIFY2(
        message.startsWith("Your exam could not be saved: The database file " + QDir::toNativeSeparators(temp.path) +
                           " cannot be used: its tables are not the ones this program keeps"),
        qPrintable(message));
    QVERIFY2(message.endsWith("It is kept as an unfinished exam.\nDetails: no such table: " + missing),
             qPrintable(message));
    for (const char* sql : {"SELECT", "INSERT", "CREATE", "VALUES"})
      QVERIFY2(!message.contains(sql), qPrintable(message));
    QVERIFY(storedTimeRemaining());
    const QString other = missing == "question_attempt" ? "exam_result" : "question_attempt";
    QCOMPARE(count(other), qint64(0));

    await(temp.conn().run([missing](db::Database& d) {
      for (const db::TableDef* table : db::allTables())
        if (table->name == missing) d.sqlite().exec(table->createStatement());
    }));
    Clock::setFixedForTests(first.addSecs(60));
    controller.retrySave();
    QTRY_COMPARE_WITH_TIMEOUT(storedTimeRemaining(), std::nullopt, kWaitMs);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(count("exam_result"), qint64(1));
    QCOMPARE(count("exam_course_result"), qint64(2));
    QCOMPARE(count("question_attempt"), qint64(2));
    Clock::setNowForTests({});
  }

  void aRunningExamIsLeftOnlyByCancelling() {
    int streaks = 0;
    auto exam = sampleExam();
    {
      ExamController controller(exam, {.recordExamStreak = [&streaks] { ++streaks; }});
      controller.start();
      QVERIFY(!controller.leave());
      QCOMPARE(controller.state(), ExamController::State::Running);
      QVERIFY(storedTimeRemaining());
      controller.cancel();
      QCOMPARE(controller.state(), ExamController::State::Cancelled);
      QVERIFY(!controller.clock()->timer().isRunning());
      QCOMPARE(storedTimeRemaining(), std::nullopt);
      controller.saveProgress();
      QVERIFY(controller.leave());
    }
    QCOMPARE(storedTimeRemaining(), std::nullopt);  // nothing of a cancelled exam is stored
    QCOMPARE(streaks, 0);
    QVERIFY(!exam->examResult);
  }

  void subjectsAndQuestionsMoveInTheShownSubject() {
    auto exam = sampleExam(QStringLiteral("study"));
    ExamController controller(exam);
    QVERIFY(!controller.clock());  // untimed
    controller.start();
    QCOMPARE(controller.shownQuestion(), &(*exam->exam_courses[0]->questions)[0]);
    controller.navNext();
    controller.selectSubject(1);
    QCOMPARE(controller.selectedSubject(), 1);
    QCOMPARE(controller.shownQuestion(), &(*exam->exam_courses[1]->questions)[0]);
    controller.navPrev();  // nothing before the first
    QCOMPARE(controller.shownQuestion(), &(*exam->exam_courses[1]->questions)[0]);
    controller.selectSubject(2);  // outside the exam
    QCOMPARE(controller.selectedSubject(), 1);
    controller.selectSubject(0);
    QCOMPARE(controller.shownQuestion(), &(*exam->exam_courses[0]->questions)[1]);
  }
};

WF_REGISTER_TEST(ExamControllerTest)
#include "exam_controller_test.moc"
