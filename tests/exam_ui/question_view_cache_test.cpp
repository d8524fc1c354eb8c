// The exam page keeps the views of questions it has shown and builds the shown question's
// neighbours while idle. What such a kept view could get wrong: an answer chosen (or changed)
// since it was built, a look that differs from a fresh build (the passage pane's room, the
// radio marks), and review markings for views built before submission.
#include "exam_ui_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include "fragments/exam/exam_course_page.h"
#include "fragments/exam/question_display.h"
#include "fragments/exam/question_tile.h"
#include "pages/exam/exam_page.h"
#include "support/exam_sitting/question_display_rules.h"
#include "util/core/clock.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {

struct CacheSitting : PageSitting {
  CacheSitting(std::shared_ptr<Exam> exam, QSize size, int subject) : PageSitting(std::move(exam), size, subject) {}
  const ExamCourse& subject() const { return *page->exam()->exam_courses[size_t(page->selectedSubject())]; }
  const Question& question(int i) const { return (*subject().questions)[size_t(i)]; }
  int shown() const { return page->tabHandler()->getCurrentQuestionIndex(page->selectedSubject()); }
  // Moves as the layout's candidate does: N and P when wide, the floating buttons when narrow.
  void move(bool forward) {
    if (page->width() >= 600) QTest::keyClick(page, forward ? Qt::Key_N : Qt::Key_P);
    else if (forward) page->navNext();
    else page->navPrev();
    QCoreApplication::processEvents();
  }
  void moveTo(int index) {
    while (shown() < index) move(true);
    while (shown() > index) move(false);
  }
  // Settled: the shown question painted and its neighbours built.
  void settle() {
    const int at = shown();
    const int count = int(subject().questions->size());
    QTRY_VERIFY_WITH_TIMEOUT((at == 0 || subjectPage()->keptViews().contains(at - 1)) &&
                                 (at + 1 >= count || subjectPage()->keptViews().contains(at + 1)),
                             kWaitMs);
  }
  QString chosen() const {
    QString letters;
    for (DisplayOption* option : subjectPage()->optionsView()->options())
      if (option->isChosen()) letters += option->letter();
    return letters;
  }
  QWidget* shownColumn() const { return subjectPage()->headingLabel()->parentWidget(); }
};

void closeCacheDialogs() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
  QCoreApplication::processEvents();
}

void addCacheSizes() {
  QTest::addColumn<QSize>("size");
  QTest::newRow("400x800") << QSize(400, 800);
  QTest::newRow("700x800") << QSize(700, 800);
  QTest::newRow("1280x720") << QSize(1280, 720);
}

QString otherThan(const QString& letter) {
  return letter == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
}

}  // namespace

class QuestionViewCacheTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { startClean(); }
  void cleanup() {
    closeCacheDialogs();
    Clock::setNowForTests({});
  }

  // The first-use work the app does while idle goes in steps over several turns of the event
  // loop (no single turn holds the UI thread for all of it), builds nothing that stays and
  // leaves a stored unfinished exam as it was. No widget waits from one step to the next: a step
  // still waiting when the application object goes is destroyed under the lock of Qt's event
  // queue, where a widget's destructor would wait for that lock for ever.
  void firstUseWorkLeavesNothingBehind() {
    const Json stored = sampleExam()->cloneForSave().toJson();
    PrefsHandler::saveExamJson(stored);
    const int widgets = int(QApplication::allWidgets().size());
    bool done = false;
    ExamCoursePage::prepareFirstUse([&done] { done = true; });
    QVERIFY(!done);
    QCOMPARE(int(QApplication::allWidgets().size()), widgets);  // the first step is done, the next waits
    // Between any two turns of the loop, whichever steps ran in them, no widget is left.
    QDeadlineTimer deadline(kWaitMs);
    int turns = 0;
    while (!done && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      QCOMPARE(int(QApplication::allWidgets().size()), widgets);
      ++turns;
      if (!done) QTest::qWait(1);
    }
    QVERIFY(done);
    QVERIFY2(turns > 2, "the steps are spread over turns of the loop");
    const std::optional<Json> after = PrefsHandler::getExamJson();
    QVERIFY(after);
    QCOMPARE(dumpJson(*after), dumpJson(stored));
  }

  // The next question is ready before the candidate moves, and the move shows that view.
  void neighbourIsReadyBeforeTheMove_data() { addCacheSizes(); }
  void neighbourIsReadyBeforeTheMove() {
    QFETCH(QSize, size);
    CacheSitting s(sampleExam(), size, 1);
    s.settle();
    QCOMPARE(s.subjectPage()->keptViews(), QList<int>({0, 1}));
    s.move(true);
    QCOMPARE(s.subjectPage()->headingLabel()->text(), QStringLiteral("Question 2 of 5"));
    QVERIFY(s.subjectPage()->headingLabel()->isVisible());
    // Only the shown question's view is on screen.
    int visible = 0;
    for (QLabel* heading : s.subjectPage()->findChildren<QLabel*>(QStringLiteral("QuestionHeading")))
      if (heading->isVisible()) ++visible;
    QCOMPARE(visible, 1);
  }

  // A question whose view was kept shows the answer chosen or changed since, whoever set it.
  void revisitedQuestionShowsTheAnswerChosenSince_data() { addCacheSizes(); }
  void revisitedQuestionShowsTheAnswerChosenSince() {
    QFETCH(QSize, size);
    CacheSitting s(sampleExam(), size, 1);
    s.settle();  // question 2's view is built with no answer
    s.move(true);
    s.subjectPage()->answer(QStringLiteral("C"));
    QCOMPARE(s.chosen(), QStringLiteral("C"));
    s.move(true);
    s.settle();
    s.move(false);
    QCOMPARE(s.shown(), 1);
    QCOMPARE(s.chosen(), QStringLiteral("C"));

    s.subjectPage()->answer(QStringLiteral("D"));  // a change replaces the earlier choice
    s.move(false);
    s.settle();
    s.move(true);
    QCOMPARE(s.chosen(), QStringLiteral("D"));

    // Set outside the view while its view waits hidden (as a resumed exam's answers are).
    s.move(true);
    s.settle();
    QVERIFY(s.subjectPage()->keptViews().contains(1));
    ExamCourse& subject = *s.page->exam()->exam_courses[1];
    subject.questionAttemptHandler.setAttempt(s.question(1), QStringLiteral("A"));
    s.move(false);
    QCOMPARE(s.chosen(), QStringLiteral("A"));
    QCOMPARE(s.subjectPage()->attemptedLabel()->text(), QStringLiteral("1/5 Attempted"));
  }

  // A view shown again looks exactly as a fresh page shows the same question and answer: the
  // passage pane's room, the options and the chosen mark. English question 1 has the passage.
  void revisitedViewLooksAsAFreshOne_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("subject");
    QTest::newRow("english, 400x800") << QSize(400, 800) << "exam" << 0;
    QTest::newRow("english, 700x800") << QSize(700, 800) << "exam" << 0;
    QTest::newRow("english, 1280x720") << QSize(1280, 720) << "exam" << 0;
    QTest::newRow("study mathematics, 1280x720") << QSize(1280, 720) << "study" << 1;
    QTest::newRow("study mathematics, 400x800") << QSize(400, 800) << "study" << 1;
  }
  void revisitedViewLooksAsAFreshOne() {
    QFETCH(QSize, size);
    QFETCH(QString, mode);
    QFETCH(int, subject);
    QImage revisited;
    {
      CacheSitting s(sampleExam(mode), size, subject);
      s.settle();
      s.subjectPage()->answer(QStringLiteral("B"));
      s.settle();
      s.move(true);
      s.settle();
      s.move(false);
      QTest::qWait(50);  // the passage pane takes its room after the first layout
      revisited = s.subjectPage()->grab().toImage();
    }
    CacheSitting fresh(sampleExam(mode), size, subject);
    fresh.subjectPage()->answer(QStringLiteral("B"));
    QTest::qWait(50);
    const QImage built = fresh.subjectPage()->grab().toImage();
    QCOMPARE(revisited.size(), built.size());
    QVERIFY2(revisited == built, "the revisited question looks different from a fresh build");
  }

  // Views built while the exam ran show review's markings once it is submitted: no option
  // takes a tap, the right one green, a wrong choice red, the explanation, the tiles' marks,
  // and when narrow the time spent as it stands now.
  void reviewMarksViewsBuiltBeforeSubmission_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("400x800") << QSize(400, 800);
    QTest::newRow("1280x720") << QSize(1280, 720);
  }
  void reviewMarksViewsBuiltBeforeSubmission() {
    QFETCH(QSize, size);
    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    Clock::setNowForTests([&now] { return now; });
    CacheSitting s(sampleExam(), size, 1);
    s.subjectPage()->answer(s.question(0).answer);
    s.settle();
    now = now.addSecs(7);
    s.move(true);
    s.subjectPage()->answer(otherThan(s.question(1).answer));
    s.settle();
    now = now.addSecs(5);
    s.move(true);
    s.settle();
    s.moveTo(0);
    s.settle();
    QCOMPARE(s.subjectPage()->keptViews(), QList<int>({0, 1, 2, 3}));
    s.page->submitNow();
    closeCacheDialogs();
    QCOMPARE(s.page->state(), ExamPage::State::Reviewing);

    const Exam& exam = *s.page->exam();
    for (int i = 0; i < 4; ++i) {
      now = now.addSecs(3);  // review moves book time too; the view shows what is booked
      s.moveTo(i);
      const Question& q = s.question(i);
      for (DisplayOption* option : s.subjectPage()->optionsView()->options()) {
        QVERIFY(!option->isTappable());
        const auto shade = exam_display::optionHighlight(exam, s.subject(), q, option->letter());
        const QColor want = shade ? DisplayOption::fillOf(*shade) : QColor(Qt::transparent);
        QCOMPARE(option->background(), want);
      }
      QCOMPARE(s.shownColumn()->findChild<QWidget*>(QStringLiteral("Explanation")) != nullptr,
               exam_display::showsExplanation(exam, s.subject(), q));
      auto* spent = s.shownColumn()->findChild<QLabel*>(QStringLiteral("TimeSpent"));
      if (size.width() < 600) {
        QVERIFY(spent);
        QCOMPARE(spent->text(), *exam_display::timeSpentText(exam, s.subject(), q));
      } else {
        QVERIFY(!spent);
      }
    }
    // The first two carry their answers' colours; the unanswered one has no chosen mark.
    s.moveTo(1);
    QCOMPARE(s.chosen(), otherThan(s.question(1).answer));
    s.moveTo(2);
    QCOMPARE(s.chosen(), QString());
    const auto tiles = s.subjectPage()->tiles();
    QCOMPARE(tiles[0]->mark(), QuestionTile::Mark::Correct);
    QCOMPARE(tiles[1]->mark(), QuestionTile::Mark::Wrong);
    QCOMPARE(tiles[2]->mark(), QuestionTile::Mark::Wrong);
  }
};

WF_REGISTER_TEST(QuestionViewCacheTest)
#include "question_view_cache_test.moc"
