/*
 * Drives the dialog that offers a stored, unfinished exam: putting it off, discarding it or
 * resuming it. Most tests store an exam through PrefsHandler, open the dialog on a root navigator
 * and click one of its buttons. They then check three places: the dialog itself, the stored copy,
 * and the route recorder, whose exam stays null unless an exam page was opened. The stored copy is
 * shared by all tests, so it is removed before each one. Damaged copies are made by editing the
 * stored JSON and saving it again.
 */
#include "database/exam_result_db.h"
#include "dialogs/pending_exam/notify_pending_exam_dialog.h"
#include "exam_entry_fixture.h"
#include "file_size_limit.h"
#include "focus_ring_check.h"
#include "result_fixture.h"
#include "sample_subject.h"
#include "settle.h"
#include "test_registry.h"
#include "util/core/app_paths.h"
#include "util/core/log.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {
// An exam of English (shuffled first 6 of session 101) and Physics (first 4 of 301), started in
// study mode, with two answers and 25 minutes left, stored as the page stores it.
std::shared_ptr<Exam> storeStartedExam() {
  // The returned exam is the live one, kept so that a test can compare the resumed exam with it;
  // the store gets a clone made for saving.
  auto exam =
      std::make_shared<Exam>(60, std::vector<ExamCoursePtr>{sampleSubject(1, 101, 6), sampleSubject(3, 301, 4)},
                             QStringLiteral("Ada"), ExamOptions{.mode = QStringLiteral("study"), .shuffle = true});
  exam->prepareForStart();
  ExamCourse& english = *exam->exam_courses[0];
  // The answers are set by position in the prepared lists, so they belong to whichever questions
  // stand at 2 and 0 at this point.
  english.questionAttemptHandler.setAttempt((*english.questions)[2], "C");
  english.questionAttemptHandler.updateTimeSpent((*english.questions)[2], 42);
  ExamCourse& physics = *exam->exam_courses[1];
  physics.questionAttemptHandler.setAttempt((*physics.questions)[0], "A");
  // The remaining time is in seconds, 25 * 60 = 1500, while the duration of 60 above is in
  // minutes.
  exam->timeRemaining = 25 * 60;
  PrefsHandler::saveExam(exam->cloneForSave());
  return exam;
}

// Events run once, so the dialog has been shown and laid out before a test looks at it. Callers
// keep the result in a QPointer, which becomes null if the dialog is deleted on closing.
NotifyPendingExamDialog* openDialog(Root& root) {
  auto* dialog = NotifyPendingExamDialog::show(root.nav.get());
  QCoreApplication::processEvents();
  return dialog;
}
}  // namespace

class PendingExamDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { openPrefs(); }
  // Qt Test calls this before every test function and every data row. Several tests end with an
  // exam still stored, and it would otherwise reach the next one.
  void init() { PrefsHandler::removeExam(); }

  // No exam is stored here, and the dialog shows all the same: opening it does not depend on a
  // pending exam.
  void showsTheOffer() {
    Root root(QSize(1280, 720));
    QPointer<NotifyPendingExamDialog> dialog = openDialog(root);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLabel*>("DialogTitle")->text(), QString("Pending Exam"));
    QCOMPARE(dialog->findChild<QLabel*>("DialogText")->text(),
             QString("You have a pending exam. Would you like to complete it?"));
    QCOMPARE(dialog->laterButton()->text(), QString("Later"));
    QCOMPARE(dialog->discardButton()->text(), QString("No, Discard"));
    QCOMPARE(dialog->startButton()->text(), QString("Yes, Start Now"));
    // One above the other, in that order.
    QVERIFY(dialog->laterButton()->y() < dialog->discardButton()->y());
    QVERIFY(dialog->discardButton()->y() < dialog->startButton()->y());
    dialog->close();
  }

  // Each of the offer's three answers shows the ring when Tab reaches it.
  void keyboardFocusShowsOnItsButtons_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("Later") << 0;
    QTest::newRow("No, Discard") << 1;
    QTest::newRow("Yes, Start Now") << 2;
  }
  void keyboardFocusShowsOnItsButtons() {
    QFETCH(int, button);
    storeStartedExam();
    Root root(QSize(400, 800));
    QPointer<NotifyPendingExamDialog> dialog = openDialog(root);
    QVERIFY(dialog && dialog->isVisible());
    QWidget* shown = button == 0   ? dialog->laterButton()
                     : button == 1 ? dialog->discardButton()
                                   : dialog->startButton();
    QWidget* window = shown->window();
    window->activateWindow();
    // A widget gets keyboard focus only in the active window, so the ring cannot be checked before
    // this.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // First every Tab stop of the window is checked, then the row's own button; an empty list or
    // text means that no fault was found.
    QCOMPARE(unringedTabStops(window), QStringList());
    const QString fault = focusRingFault(shown);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    dialog->close();
  }

  void resumesWithItsAnswersAndRemainingTime() {
    RouteRecorder routes;
    Root root(QSize(1280, 720));
    // A page beneath lets the depth check below tell an exam page pushed on top, depth 2, from one
    // that replaced the home page.
    root.nav->push(RouteRecorder::stub("Home"));
    const auto original = storeStartedExam();
    QPointer<NotifyPendingExamDialog> dialog = openDialog(root);
    // Capturing starts before the click, so that the line looked for at the end of the test is
    // caught.
    LogCapture log;
    {
      PoolHold hold;  // the reload cannot finish until released; no events are run meanwhile
      WF_VERIFY_POOL_HELD(hold);
      dialog->startButton()->click();
      QVERIFY(dialog->isLoading());
      QCOMPARE(dialog->startButton()->text(), QString("Loading..."));
      QVERIFY(!dialog->startButton()->isEnabled());
      // Only the start button is locked while loading; the user can still put the exam off or
      // discard it.
      QVERIFY(dialog->laterButton()->isEnabled() && dialog->discardButton()->isEnabled());
    }
    QTRY_VERIFY_WITH_TIMEOUT(routes.exam != nullptr, kWaitMs);
    // The null test comes first, since the dialog may already be deleted when the condition is
    // tried.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull() || !dialog->isVisible(), kWaitMs);
    QCOMPARE(root.topName(), QString("FakeExamPage"));
    QCOMPARE(root.nav->depth(), 2);  // pushed on top of the home page

    const Exam& exam = *routes.exam;
    QCOMPARE(exam.timeRemaining, 25 * 60);
    QCOMPARE(exam.duration, 60);
    QCOMPARE(exam.mode, QString("exam"));  // whatever mode it was started in
    QVERIFY(!exam.shuffle);
    QCOMPARE(exam.username, QString("Ada"));
    QCOMPARE(exam.exam_courses.size(), std::size_t(2));
    for (std::size_t s = 0; s < 2; ++s) {
      const ExamCourse& got = *exam.exam_courses[s];
      const ExamCourse& before = *original->exam_courses[s];
      QCOMPARE(got.questions->size(), before.questions->size());
      // File order, not the shuffled order.
      auto file = FileReaderJson("main").listQuestions(got.course_session->id).result();
      // Comparing with the start of the file works because the stored subjects took its first 6
      // and first 4 questions; the resume must bring back the same sets without the shuffle.
      for (std::size_t i = 0; i < got.questions->size(); ++i) {
        QCOMPARE((*got.questions)[i].id, file[i].id);
        const QuestionActivity* a = got.questionAttemptHandler.getActivity((*got.questions)[i]);
        // The original's activity is looked up by the resumed question, not by position, because
        // the two lists can be in different orders.
        const QuestionActivity* b = before.questionAttemptHandler.getActivity((*got.questions)[i]);
        // Questions without an answer must have an activity on both sides too, not just the two
        // that were answered.
        QVERIFY(a && b);
        QCOMPARE(a->attempt, b->attempt);
        QCOMPARE(a->time_spent, b->time_spent);
      }
      // One answer was stored in each subject, C in English and A in Physics.
      QCOMPARE(got.questionAttemptHandler.attemptCount(), 1);
    }
    QVERIFY(log.contains("examCourse.questionActivities = "));
  }

  void laterKeepsAndDiscardRemoves_data() {
    QTest::addColumn<bool>("discard");
    QTest::newRow("Later") << false;
    QTest::newRow("No, Discard") << true;
  }
  void laterKeepsAndDiscardRemoves() {
    QFETCH(bool, discard);
    RouteRecorder routes;
    Root root(QSize(400, 800));
    storeStartedExam();
    QPointer<NotifyPendingExamDialog> dialog = openDialog(root);
    QTest::mouseClick(discard ? dialog->discardButton() : dialog->laterButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull() || !dialog->isVisible(), kWaitMs);
    // Later leaves the stored copy for the next offer, and a discard removes it. Neither may open
    // an exam, which the next check covers.
    QCOMPARE(PrefsHandler::hasPendingExam(), !discard);
    QVERIFY(!routes.exam);
  }

  // A discard the disk refuses says why and stays open: the exam is still there, in the file
  // and in the run, and is offered as before.
  void aDiscardTheDiskRefusesSaysSo() {
    Root root(QSize(400, 800));
    storeStartedExam();
    QPointer<NotifyPendingExamDialog> dialog = openDialog(root);
    {
      // The limit of 0 bytes lasts only for this block. It makes the write behind the first
      // discard fail, and the second discard, after the block, can succeed.
      FileSizeLimit full(0);
      QVERIFY(full.active());
      QTest::mouseClick(dialog->discardButton(), Qt::LeftButton);
    }
    QVERIFY(dialog && dialog->isVisible());
    const QString path = QDir::toNativeSeparators(AppPaths::appSupportFile(PrefsHandler::kFileName));
    // The message is checked up to the system's own details, which vary. The path is in native
    // form because the dialog shows it that way.
    QVERIFY2(dialog->errorText().startsWith(NotifyPendingExamDialog::kNotDiscarded + "the file " + path +
                                            " could not be written.\nDetails: "),
             qPrintable(dialog->errorText()));
    QVERIFY(PrefsHandler::hasPendingExam());
    // The check above reads the open store; closing and reopening it makes the next one depend on
    // what is in the file.
    PrefsHandler::closeForTests();
    openPrefs();
    QVERIFY(PrefsHandler::hasPendingExam());
    // The same dialog takes the second try, so a failed discard must leave its buttons working.
    QTest::mouseClick(dialog->discardButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull() || !dialog->isVisible(), kWaitMs);
    QVERIFY(!PrefsHandler::hasPendingExam());
  }

  // Each is refused with its reason in full, kept, and can still be discarded.
  void anUnreadableStoredExamIsRefusedAndCanBeDiscarded_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    // The reason is a fragment that the error must contain. In the first row it is the name of the
    // field with the wrong kind of value.
    QTest::newRow("values of the wrong kind") << "kinds"
                                              << "duration";
    QTest::newRow("no subject") << "no subject"
                                << "it holds no subject";
    QTest::newRow("no question in any subject") << "no question"
                                                << "it holds no question";
  }
  void anUnreadableStoredExamIsRefusedAndCanBeDiscarded() {
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    RouteRecorder routes;
    Root root(QSize(400, 800));
    if (damage == "kinds") {
      // Both fields have the wrong kind, text for a number and a number for a list, but only the
      // mention of the duration is checked.
      PrefsHandler::saveExamJson(Json::object({{"duration", "sixty"}, {"exam_courses", 3}}));
    } else {
      storeStartedExam();
      // The optional can be read without a check because the exam was stored just above. This is a
      // working copy, so the damage counts only once it is saved again.
      Json stored = *PrefsHandler::getExamJson();
      if (damage == "no subject") {
        stored["exam_courses"] = Json::array();
      } else {
        // Without this check an empty list would skip the loop, and the row would test an
        // undamaged exam or the wrong damage.
        QVERIFY(stored["exam_courses"].size() > 1);
        for (Json& subject : stored["exam_courses"]) {
          subject["questionActivities"] = Json::object();
          // The stored form holds the activities in two places. Both are emptied, so that neither
          // can still supply a question.
          subject["questionAttemptHandler"]["questionActivities"] = Json::object();
        }
      }
      PrefsHandler::saveExamJson(stored);
    }
    QPointer<NotifyPendingExamDialog> dialog = openDialog(root);
    QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
    // The dialog has to stay open here, so the wait is for the end of loading, not for closing.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isLoading(), kWaitMs);
    QVERIFY(dialog->isVisible());
    QVERIFY2(dialog->errorText().startsWith("This exam cannot be resumed: "), qPrintable(dialog->errorText()));
    QVERIFY2(dialog->errorText().contains(reason), qPrintable(dialog->errorText()));
    // The reason shows whole: its label has the height its text needs at its width.
    QCoreApplication::processEvents();
    auto* error = dialog->findChild<QLabel*>("DialogError");
    QVERIFY(error->isVisible());
    // heightForWidth gives the height the wrapped text needs at the label's present width; a
    // shorter label would cut the reason off. The events run above let the layout take in the new
    // text first.
    QVERIFY2(
        error->height() >= error->heightForWidth(error->width()),
        qPrintable(
            QString("%1 px tall, its text needs %2").arg(error->height()).arg(error->heightForWidth(error->width()))));
    // The text must return from "Loading..." to the offer, so the dialog can be used again after
    // the refusal.
    QCOMPARE(dialog->startButton()->text(), QString("Yes, Start Now"));
    QVERIFY(!routes.exam);
    QVERIFY(PrefsHandler::hasPendingExam());
    QTest::mouseClick(dialog->discardButton(), Qt::LeftButton);
    // There is no wait here: the stored copy must be gone by the time the click returns.
    QVERIFY(!PrefsHandler::hasPendingExam());
  }

  // An exam whose result is stored already (the program ended before it removed the copy) is
  // not resumed, and its copy goes.
  void anExamSavedAlreadyIsNotResumed() {
    RouteRecorder routes;
    Root root(QSize(400, 800));
    const auto exam = storeStartedExam();
    // The stored result shares nothing set here but the exam's reference, and that is enough for
    // the dialog to recognise the exam as saved.
    WF_FINISH(ExamResultDb().createExamResultAndChildren(savedResult({.reference = exam->reference})));
    QPointer<NotifyPendingExamDialog> dialog = openDialog(root);
    QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
    // The dialog closes as it does after a successful resume, so the two checks below tell the
    // cases apart: no exam page was opened, and the copy is gone.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull() || !dialog->isVisible(), kWaitMs);
    QVERIFY(!routes.exam);
    QVERIFY(!PrefsHandler::hasPendingExam());
  }

  void aQuestionNoLongerInTheBankFailsTheResume() {
    RouteRecorder routes;
    Root root(QSize(1280, 720));
    storeStartedExam();
    Json stored = *PrefsHandler::getExamJson();
    // This is a reference into the stored JSON, so the entry added through it is part of what is
    // saved below.
    Json& activities = stored["exam_courses"][0]["questionActivities"];
    // An existing activity is copied under the new id, which leaves the entry well formed and the
    // unknown question as its only fault.
    Json first = activities.begin().value();
    activities["987654321"] = first;
    PrefsHandler::saveExamJson(stored);
    QPointer<NotifyPendingExamDialog> dialog = openDialog(root);
    QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->errorText().isEmpty(), kWaitMs);
    // The error names the id that was not found, and a single such question stops the whole exam
    // from opening.
    QVERIFY(dialog->errorText().contains("987654321"));
    QVERIFY(!routes.exam);
    dialog->close();
  }

  // The copy was removed before this test, so the start button finds nothing to load; the dialog
  // must close without opening an exam page.
  void nothingStoredJustCloses() {
    RouteRecorder routes;
    Root root(QSize(1280, 720));
    QPointer<NotifyPendingExamDialog> dialog = openDialog(root);
    QTest::mouseClick(dialog->startButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull() || !dialog->isVisible(), kWaitMs);
    QVERIFY(!routes.exam);
  }
};

WF_REGISTER_TEST(PendingExamDialogTest)
#include "pending_exam_dialog_test.moc"
