// Time booked per question by the tab handler, and the answers stored at submission.
#include "exam_ui_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include "actions/database/save_question_attempts.h"
#include "support/exam_sitting/exam_tab_handler.h"
#include "util/core/clock.h"

#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {
// Reads the activity without a null check, so ask only for a question that already has one, such
// as one whose time was just booked.
int timeSpent(const Exam& exam, int subject, int question) {
  const ExamCourse& s = *exam.exam_courses[size_t(subject)];
  return s.questionAttemptHandler.getActivity((*s.questions)[size_t(question)])->time_spent;
}
}  // namespace

// Drives ExamTabHandler on a clock moved by hand, so elapsed time is exact and no test waits. The
// time is read back from the activities of the exam's subjects, where the handler books it. The
// last two tests leave the handler aside and check which answers become rows and how a failed
// write surfaces.
class ExamTabHandlerTest : public QObject {
  Q_OBJECT
 private slots:
  // The clocks set below capture a local `now` by reference. Qt Test calls this after each test
  // function, also a failed one, so no later test reads a variable that is gone.
  void cleanup() { Clock::setNowForTests({}); }

  void booksWholeSecondsOfTheQuestionLeft() {
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    Clock::setNowForTests([&now] { return now; });
    auto exam = sampleExam();
    ExamTabHandler handler(exam);
    handler.addExamTab(0, {0, 5});
    handler.addExamTab(1, {0, 5});
    handler.addExamTab(0, {3, 5});  // the first tab stays
    QCOMPARE(handler.getCurrentQuestionIndex(0), 0);

    handler.setQuestionIndex(0, 2);
    // 12.8 s pass on question 2 and 12 are booked when it is left for question 4: the fraction is
    // dropped, not rounded to 13.
    now = now.addMSecs(12800);
    handler.setQuestionIndex(0, 6);  // outside: nothing moves, nothing is booked
    QCOMPARE(handler.getCurrentQuestionIndex(0), 2);
    handler.setQuestionIndex(0, 4);
    QCOMPARE(timeSpent(*exam, 0, 2), 12);

    // Switching subjects books the question shown in the subject left.
    now = now.addSecs(5);
    handler.tabChanged(1);
    QCOMPARE(timeSpent(*exam, 0, 4), 5);
    now = now.addSecs(7);
    // Books without a move. Subject 1 still stands at index 0, given when its tab was added, so
    // the 7 s go there.
    handler.bookShownQuestion();
    QCOMPARE(timeSpent(*exam, 1, 0), 7);
  }

  void reviewBooksNoTime() {
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    Clock::setNowForTests([&now] { return now; });
    auto exam = sampleExam();
    ExamTabHandler handler(exam);
    handler.addExamTab(0, {0, 5});
    handler.setQuestionIndex(0, 1);
    now = now.addSecs(9);
    handler.bookShownQuestion();  // submission books the question on screen
    QCOMPARE(timeSpent(*exam, 0, 1), 9);

    // From here 90 s pass over three moves, yet question 1 must keep the 9 s booked before the
    // switch.
    exam->setMode(QStringLiteral("review"));
    now = now.addSecs(30);
    handler.setQuestionIndex(0, 2);
    now = now.addSecs(30);
    handler.setQuestionIndex(0, 1);
    now = now.addSecs(30);
    handler.tabChanged(1);
    QCOMPARE(timeSpent(*exam, 0, 1), 9);
    const ExamCourse& first = *exam->exam_courses[0];
    const QuestionActivity* left = first.questionAttemptHandler.getActivity((*first.questions)[2]);
    // Question 2 may have no activity at all, which counts as 0 s.
    QCOMPARE(left ? left->time_spent : 0, 0);
  }

  void attemptsSkipUnansweredAndMarkCorrectness() {
    auto exam = sampleExam();
    ExamCourse& english = *exam->exam_courses[0];
    const Question& q0 = (*english.questions)[0];
    const Question& q1 = (*english.questions)[1];
    const Question& q2 = (*english.questions)[2];
    english.questionAttemptHandler.setAttempt(q0, q0.answer);
    // Picks a letter that differs from the right answer, whichever that is.
    english.questionAttemptHandler.setAttempt(q1, q1.answer == "A" ? "B" : "A");
    english.questionAttemptHandler.setAttempt(q2, QString());  // an empty choice is not stored
    const auto rows = SaveQuestionAttempts(exam).attempts();
    QCOMPARE(int(rows.size()), 2);
    QCOMPARE(rows[0].question_id, q0.id);
    QCOMPARE(rows[0].is_correct, 1);
    QCOMPARE(rows[0].course_id, english.course.id);
    QCOMPARE(rows[0].topic_id, q0.topic_id);
    QCOMPARE(rows[1].is_correct, 0);
  }

  void failedStoreReachesTheCaller() {
    const QString dir = freshDataDir(QStringLiteral("attempts_blocked"));
    QFile blocker(dir + QStringLiteral("/blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path runs through "blocked", a regular file where a folder is needed, so the database
    // cannot be opened.
    db::DbConnection connection([dir] { return dir + QStringLiteral("/blocked/drift_app.db"); });
    auto exam = sampleExam();
    const Question& q0 = (*exam->exam_courses[0]->questions)[0];
    exam->exam_courses[0]->questionAttemptHandler.setAttempt(q0, QStringLiteral("A"));
    QFuture<void> done = SaveQuestionAttempts(exam, &connection).run();
    bool failed = false;
    try {
      WF_FINISH(done);  // rethrows the stored failure
    } catch (...) {
      failed = true;
    }
    QVERIFY(failed);
  }
};

WF_REGISTER_TEST(ExamTabHandlerTest)
#include "exam_tab_handler_test.moc"
