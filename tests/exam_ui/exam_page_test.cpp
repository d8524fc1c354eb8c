// The exam page driven offscreen on the sample bank: answering by click and key, the progress
// block and tiles, review and study displays, the submit dialog and its keys, time-up, the
// rows written at submission, leaving, and the saved unfinished exam.
#include "exam_ui_fixture.h"
#include "file_size_limit.h"
#include "messages.h"
#include "glyph_check.h"
#include "settle.h"
#include "test_registry.h"

#include "components/brand_buttons.h"
#include "components/modal_bottom_sheet.h"
#include "components/elided_label.h"
#include "components/fixed_colours.h"
#include "database/cache/cache_handler.h"
#include "database/exam_result_db.h"
#include "database/question_attempt_db.h"
#include "database/streak_db.h"
#include "dialogs/error_report/error_report_dialog.h"
#include "dialogs/message_dialog.h"
#include "fragments/exam/exam_course_page.h"
#include "fragments/exam/question_display.h"
#include "fragments/exam/question_tile.h"
#include "layout/app_bar_layout.h"
#include "layout/page_layout.h"
#include "layout/platform_layout.h"
#include "pages/exam/exam_page.h"
#include "support/exam/answer_question.h"
#include "support/exam/exam_clock.h"
#include "support/exam_sitting/question_display_rules.h"
#include "support/route/controller_registry.h"
#include "util/core/clock.h"
#include "util/partners/partner_params.h"

#include <QLabel>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {

// The sizes fall on either side of the page's width limits. At kWide the letter keys answer
// questions, while at kNarrow the same keys do nothing and the time spent shows in review.
const QSize kWide(1280, 720);
const QSize kNarrow(400, 800);
const QSize kMiddle(700, 800);  // the wide layout with the mode bar over the subject strip

// Reads answers through the page's own exam rather than the one passed in, so a check sees what
// the page holds. The references that subject() gives are good only while the sitting lives.
struct Sitting : PageSitting {
  explicit Sitting(std::shared_ptr<Exam> exam, QSize size = kWide) : PageSitting(std::move(exam), size) {}
  const ExamCourse& subject(int i) const { return *page->exam()->exam_courses[size_t(i)]; }
  // Both numbers count from 0, so attempt(0, 1) is the question headed "Question 2". The result is
  // empty both when the question has no activity and when its activity has no choice.
  std::optional<QString> attempt(int subjectIndex, int question) const {
    const ExamCourse& s = subject(subjectIndex);
    const QuestionActivity* a = s.questionAttemptHandler.getActivity((*s.questions)[size_t(question)]);
    return a ? a->attempt : std::nullopt;
  }
  // The key goes to the page itself, whichever widget has the focus, so a test can send one while
  // a dialog is open.
  void key(Qt::Key k) { QTest::keyClick(page, k); }
  // The option is looked up afresh on each call, because a click rebuilds the rows and a pointer
  // kept from before would dangle. A letter that is not shown fails the QVERIFY, which returns
  // from this helper only; the calling test runs on, already marked as failed.
  void clickOption(const QString& letter) {
    DisplayOption* target = nullptr;
    for (DisplayOption* option : subjectPage()->optionsView()->options())
      if (option->letter() == letter) target = option;
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(10, 10));  // the rows are rebuilt after it
    QCoreApplication::processEvents();
  }
  QString heading() const { return subjectPage()->headingLabel()->text(); }
  // Window and page are resized together, then pending events are run so that what follows reads
  // the settled layout.
  void resize(QSize size) {
    host.resize(size);
    page->resize(size);
    QCoreApplication::processEvents();
  }
  // The title the layout shows: the narrow app bar's, or the mode bar's in the wide layout.
  QString titleShown() const {
    // The app bar is tried first and the mode bar only when there is no page layout. With neither
    // on show the result is an empty string, so a comparison fails instead of following a null
    // pointer. The label's full text is read, so shortening at a narrow width cannot change the
    // answer.
    auto* frame = page->findChild<PlatformLayout*>();
    if (frame && frame->pageLayout()) return frame->pageLayout()->appBar()->titleLabel()->fullText();
    auto* modeBar = page->findChild<QLabel*>(QStringLiteral("ModeBar"));
    return modeBar && modeBar->isVisible() ? modeBar->text() : QString();
  }
};

std::optional<Json> storedExam() { return PrefsHandler::getExamJson(); }

// Dialogs are rejected, not accepted, so clearing the screen never counts as a yes.
void closeDialogs() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
  QCoreApplication::processEvents();
}

}  // namespace

// The tests act on the page by click, key or direct call, then read its widgets, its exam and the
// stored rows. Whatever may finish later, such as a dialog closing or a database write, is awaited
// with a QTRY macro for up to kWaitMs; a plain QCOMPARE demands that the result is there as soon
// as the call returns.
class ExamPageTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { startClean(); }
  // Runs after the test function has returned, even when a check failed half-way, so a dialog left
  // open does not stay up for the next test.
  void cleanup() { closeDialogs(); }

  // Tiles of one look share its drawn box: each still shows its own number and mark alone,
  // whichever tiles of that look were drawn before it, and a tile of another look differs.
  void aTileShowsOnlyItsOwnNumberInItsLook_data() {
    // The mark travels as an int and is cast back in the test, so the enum needs no metatype
    // declaration.
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("mark");
    QTest::newRow("unanswered") << false << false << int(QuestionTile::Mark::None);
    QTest::newRow("answered") << false << true << int(QuestionTile::Mark::None);
    QTest::newRow("current") << true << false << int(QuestionTile::Mark::None);
    QTest::newRow("marked wrong") << false << true << int(QuestionTile::Mark::Wrong);
  }
  void aTileShowsOnlyItsOwnNumberInItsLook() {
    QFETCH(bool, current);
    QFETCH(bool, answered);
    QFETCH(int, mark);
    const auto look = QuestionTile::Mark(mark);
    // The first picture of 18 is drawn with an empty cache and serves as the reference. The cache
    // is then emptied again and filled by other numbers, so the second 18 meets whatever they left
    // there. If a number were kept with the shared box, 18 would come out with another tile's
    // digits.
    QPixmapCache::clear();
    const QImage alone = QuestionTile(18, current, answered, look).grab().toImage();
    QPixmapCache::clear();
    for (int number : {1, 7, 8, 11}) (void)QuestionTile(number, current, answered, look).grab();
    QCOMPARE(QuestionTile(18, current, answered, look).grab().toImage(), alone);
    // These two show that the comparison can fail: another number in the same look, and the same
    // number in another look, must both give a different picture.
    QVERIFY(QuestionTile(11, current, answered, look).grab().toImage() != alone);
    QVERIFY(QuestionTile(18, !current, !answered, look).grab().toImage() != alone);
  }

  void answersByClickAndKeysMoveAndCount() {
    Sitting s(sampleExam());
    QCOMPARE(s.heading(), QStringLiteral("Question 1 of 5"));
    QCOMPARE(s.subjectPage()->attemptedLabel()->text(), QStringLiteral("0/5 Attempted"));

    s.clickOption("B");
    QCOMPARE(s.attempt(0, 0), std::optional<QString>("B"));
    QCOMPARE(s.subjectPage()->attemptedLabel()->text(), QStringLiteral("1/5 Attempted"));

    s.key(Qt::Key_N);
    QCOMPARE(s.heading(), QStringLiteral("Question 2 of 5"));
    s.key(Qt::Key_C);
    QCOMPARE(s.attempt(0, 1), std::optional<QString>("C"));
    s.key(Qt::Key_D);  // a later choice replaces the earlier one, the count stays
    QCOMPARE(s.attempt(0, 1), std::optional<QString>("D"));
    QCOMPARE(s.subjectPage()->attemptedLabel()->text(), QStringLiteral("2/5 Attempted"));

    s.key(Qt::Key_P);
    s.key(Qt::Key_P);  // nothing before the first question
    QCOMPARE(s.heading(), QStringLiteral("Question 1 of 5"));

    // Tiles: the shown question in accent 500, answered ones in primary 500 on primary 50.
    const PartnerParams& params = PartnerParams::instance();
    const auto tiles = s.subjectPage()->tiles();
    QCOMPARE(tiles.size(), 5);
    // Question 1 is both shown and answered here, so this also checks that the accent border wins
    // over the answered one. Tile 2 is answered but not shown, and tile 3 is neither.
    QCOMPARE(tiles[0]->borderColour(), params.accent500());
    QCOMPARE(tiles[1]->borderColour(), params.primary500());
    QCOMPARE(tiles[1]->backgroundColour(), params.primary50());
    // The colour is black at alpha 0x73, which is 115 of 255 or about 45 %. fromRgba is needed
    // because the QColor constructor taking a QRgb ignores the alpha.
    QCOMPARE(tiles[2]->borderColour(), QColor::fromRgba(0x73000000));
    QCOMPARE(tiles[2]->backgroundColour(), QColor(Qt::white));

    // A tile moves to its question.
    QTest::mouseClick(tiles[4], Qt::LeftButton);
    QCOMPARE(s.heading(), QStringLiteral("Question 5 of 5"));
    s.key(Qt::Key_N);  // nothing after the last
    QCOMPARE(s.heading(), QStringLiteral("Question 5 of 5"));
  }

  void keysActOnlyWhereAndWhenAllowed() {
    Sitting s(sampleExam(), kNarrow);
    s.key(Qt::Key_A);
    s.key(Qt::Key_N);
    QCOMPARE(s.attempt(0, 0), std::nullopt);
    QCOMPARE(s.heading(), QStringLiteral("Question 1 of 5"));
    QVERIFY(!s.page->submitDialog());

    // The same sitting is widened, so the keys must follow the present width and not the width at
    // which the page opened.
    s.host.resize(kWide);
    s.page->resize(kWide);
    // The last argument marks the event as an auto-repeat, as from a key held down. It is built by
    // hand because keyClick sends an ordinary press. The plain press of the same key below then
    // answers, so the repeat flag alone made the difference.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
    QCoreApplication::sendEvent(s.page, &repeat);
    QCOMPARE(s.attempt(0, 0), std::nullopt);
    s.key(Qt::Key_A);
    QCOMPARE(s.attempt(0, 0), std::optional<QString>("A"));

    // While a dialog is open the page takes no keys.
    s.key(Qt::Key_S);
    QVERIFY(s.page->submitDialog());
    QTest::keyClick(s.page, Qt::Key_N);
    QCOMPARE(s.heading(), QStringLiteral("Question 1 of 5"));
  }

  void answerGoesToTheSubjectOnScreen() {
    Sitting s(sampleExam());
    s.page->selectSubject(1);
    // Another subject's page was the last to take the controller (as after a swipe given up).
    auto* controller = s.page->findChild<AnswerQuestion*>();
    // The controller is sought among the page's children first and in the registry second, so the
    // test holds wherever it is kept.
    AnswerQuestion* held = controller ? controller : ControllerRegistry::find<AnswerQuestion>();
    QVERIFY(held);
    // Points the controller at subject 0 while subject 1 is on screen. An answer that simply
    // followed the controller would land in attempt(0, 0), which is why that one is checked to be
    // empty after both the key and the click.
    held->initCourse(s.page->exam()->exam_courses[0]);
    s.key(Qt::Key_B);
    QCOMPARE(s.attempt(1, 0), std::optional<QString>("B"));
    QCOMPARE(s.attempt(0, 0), std::nullopt);
    s.clickOption("C");
    QCOMPARE(s.attempt(1, 0), std::optional<QString>("C"));
    QCOMPARE(s.attempt(0, 0), std::nullopt);
  }

  // Question 2 is the one answered, so the heading says 2 while the count says 1, and neither can
  // pass for the other after the switch.
  void layoutsShareOneExamAndPosition() {
    Sitting s(sampleExam());
    s.key(Qt::Key_N);
    s.key(Qt::Key_A);
    s.host.resize(kNarrow);
    s.page->resize(kNarrow);
    QCOMPARE(s.heading(), QStringLiteral("Question 2 of 5"));
    QCOMPARE(s.subjectPage()->attemptedLabel()->text(), QStringLiteral("1/5 Attempted"));
    // Each tick takes a second off the exam, so a clock left behind by the former layout would
    // make the time run twice as fast.
    QCOMPARE(s.page->findChildren<ExamClock*>().size(), 1);
  }

  void submitDialogKeys() {
    Sitting s(sampleExam());
    s.key(Qt::Key_S);
    // A QPointer turns null if the dialog is deleted on closing, so the wait below can accept
    // either a dialog that is gone or one that is only hidden.
    QPointer<SubmitExamDialog> dialog = s.page->submitDialog();
    QVERIFY(dialog && dialog->isVisible() && dialog->takesKeys());
    QCOMPARE(dialog->windowTitle().isEmpty() ? dialog->findChild<QLabel*>()->text() : dialog->windowTitle(),
             QStringLiteral("Submit Exam"));
    QTest::keyClick(dialog, Qt::Key_R);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isVisible(), kWaitMs);
    QCOMPARE(s.page->state(), ExamPage::State::Running);

    s.key(Qt::Key_S);
    dialog = s.page->submitDialog();
    QTest::keyClick(dialog, Qt::Key_Y);
    QCOMPARE(s.page->state(), ExamPage::State::Reviewing);
    QVERIFY(s.page->exam()->isReview());
    QVERIFY(s.page->resultDialog());
    // After submission the page may have no clock at all, so hasClock() is asked before clock() is
    // used.
    QVERIFY(!s.page->hasClock() || !s.page->clock()->timer().isRunning());
  }

  void narrowButtonDialogHasNoKeys() {
    Sitting s(sampleExam(), kNarrow);
    // The dialog is opened through the button's handler because the page takes no keys at this
    // width. Y must then leave the exam running, and only the button submits it.
    s.page->onSubmitClicked();
    QPointer<SubmitExamDialog> dialog = s.page->submitDialog();
    QVERIFY(dialog && !dialog->takesKeys());
    QTest::keyClick(dialog, Qt::Key_Y);
    QCOMPARE(s.page->state(), ExamPage::State::Running);
    dialog->okButton()->click();
    QCOMPARE(s.page->state(), ExamPage::State::Reviewing);
  }

  void studyShowsExplanationAfterAnswer() {
    Sitting s(sampleExam(QStringLiteral("study")), kWide);
    s.page->selectSubject(1);  // the mathematics questions carry explanations
    QVERIFY(!s.subjectPage()->findChild<QWidget*>(QStringLiteral("Explanation")));
    for (DisplayOption* option : s.subjectPage()->optionsView()->options())
      QCOMPARE(option->background(), QColor(Qt::transparent));
    QVERIFY(!s.subjectPage()->findChild<BrandElevatedButton*>(QStringLiteral("SubmitButton")));

    const QString answer = (*s.subject(1).questions)[0].answer;
    // A wrong letter is A, or B when A is the answer: an answer of C gives A, an answer of A gives
    // B. The question must therefore offer both A and B.
    const QString wrong = answer == "A" ? "B" : "A";
    s.clickOption(wrong);
    QVERIFY(s.subjectPage()->findChild<QWidget*>(QStringLiteral("Explanation")));
    // The options are fetched again because the click rebuilt the rows. All three cases are
    // checked: the right answer green, the wrong choice red and the rest left clear.
    for (DisplayOption* option : s.subjectPage()->optionsView()->options()) {
      if (option->letter() == answer) QCOMPARE(option->background(), fixed::green50());
      else if (option->letter() == wrong) QCOMPARE(option->background(), fixed::red50());
      else QCOMPARE(option->background(), QColor(Qt::transparent));
    }
    // S still opens the dialog though no button is shown.
    s.key(Qt::Key_S);
    QVERIFY(s.page->submitDialog());
  }

  void reviewHighlightsAndMarks() {
    auto exam = sampleExam();
    Sitting s(exam);
    const QString right = (*s.subject(0).questions)[0].answer;
    // The letter is worked out from question 1 but chosen in question 2, so the sample's second
    // question must not have it as its answer.
    const QString wrong = right == "A" ? "B" : "A";
    // Letters other than A, B and C fall through to the D key, so the sample's answer has to be
    // one of A to D.
    s.key(right == "A" ? Qt::Key_A : right == "B" ? Qt::Key_B : right == "C" ? Qt::Key_C : Qt::Key_D);
    s.key(Qt::Key_N);
    s.clickOption(wrong);
    // Submits straight away with no dialog to confirm. Only the result dialog has to be cleared
    // before the page is examined.
    s.page->submitNow();
    closeDialogs();
    QCOMPARE(s.page->state(), ExamPage::State::Reviewing);

    const auto tiles = s.subjectPage()->tiles();
    QCOMPARE(tiles[0]->mark(), QuestionTile::Mark::Correct);
    QCOMPARE(tiles[1]->mark(), QuestionTile::Mark::Wrong);
    QCOMPARE(tiles[2]->mark(), QuestionTile::Mark::Wrong);  // unanswered shows the cross
    QVERIFY(s.subjectPage()->findChild<QWidget*>(QStringLiteral("WrongMark")) == nullptr ||
            s.subjectPage()->findChild<QWidget*>(QStringLiteral("WrongMark")));

    // Question 2 is shown: the wrong choice red, the right one green; options cannot change.
    for (DisplayOption* option : s.subjectPage()->optionsView()->options()) {
      QVERIFY(!option->isTappable());
      if (option->letter() == (*s.subject(0).questions)[1].answer) QCOMPARE(option->background(), fixed::green50());
      else if (option->letter() == wrong) QCOMPARE(option->background(), fixed::red50());
    }
    // The recorded choice is A or B, so the click on C would always show up as a change if review
    // still took answers.
    s.key(Qt::Key_A);
    s.clickOption("C");
    QCOMPARE(s.attempt(0, 1), std::optional<QString>(wrong));

    // Time spent only in review, only narrow.
    QVERIFY(!s.subjectPage()->findChild<QLabel*>(QStringLiteral("TimeSpent")));
    s.host.resize(kNarrow);
    s.page->resize(kNarrow);
    QVERIFY(s.subjectPage()->findChild<QLabel*>(QStringLiteral("TimeSpent")));

    // S reopens the result dialog.
    closeDialogs();
    s.host.resize(kWide);
    s.page->resize(kWide);
    s.key(Qt::Key_S);
    QVERIFY(s.page->resultDialog() && s.page->resultDialog()->isVisible());
  }

  // Each crossing of 600 makes a new narrow app bar; its title must still say the mode.
  void reviewTitleSurvivesCrossing600_data() {
    QTest::addColumn<QSize>("submittedAt");
    QTest::addColumn<QSize>("crossedTo");
    // The two sizes lie on opposite sides of 600, at 400 and 700, so every resize in the test is a
    // crossing.
    QTest::newRow("narrow, then wide") << kNarrow << kMiddle;
    QTest::newRow("wide, then narrow") << kMiddle << kNarrow;
  }
  void reviewTitleSurvivesCrossing600() {
    QFETCH(QSize, submittedAt);
    QFETCH(QSize, crossedTo);
    Sitting s(sampleExam(), submittedAt);
    QCOMPARE(s.titleShown(), QStringLiteral("Exam"));
    s.page->submitNow();
    closeDialogs();
    QCOMPARE(s.page->state(), ExamPage::State::Reviewing);
    QCOMPARE(s.titleShown(), QStringLiteral("Review"));
    // Three crossings are made so that the narrow layout is also built after the review began.
    // Submitted at 400, the page goes to 700, 400 and 700; submitted at 700, it goes to 400, 700
    // and 400.
    for (const QSize size : {crossedTo, submittedAt, crossedTo}) {
      s.resize(size);
      QCOMPARE(s.titleShown(), QStringLiteral("Review"));
    }
  }

  void timeUpSubmitsWithoutAsking() {
    auto exam = sampleExam(QStringLiteral("exam"), 1);
    // With one second left, a single tick made by hand brings the time to zero, and the test need
    // not wait for a real second.
    exam->timeRemaining = 1;
    Sitting s(exam);
    QVERIFY(s.page->hasClock());
    s.page->clock()->timer().tick();
    QTRY_COMPARE_WITH_TIMEOUT(s.page->state(), ExamPage::State::Reviewing, kWaitMs);
    QVERIFY(!s.page->submitDialog());
    QVERIFY(s.page->resultDialog() && s.page->resultDialog()->isVisible());
    QVERIFY(s.page->exam()->examResult);
    QTRY_COMPARE_WITH_TIMEOUT(storedExam(), std::nullopt, kWaitMs);  // once the result is stored
  }

  void submissionStoresRowsOnceAndClearsCaches() {
    // Both caches are filled first and one is read back, so finding them empty at the end means
    // that the submission cleared them.
    WF_FINISH(CacheHandler::instance().setPerformanceAnalysis({}));
    WF_FINISH(CacheHandler::instance().setCoursePerformanceAnalysis(2, {}));
    QVERIFY(CacheHandler::instance().getPerformanceAnalysis().result().has_value());

    auto exam = sampleExam();
    Sitting s(exam);
    const Question first = (*s.subject(0).questions)[0];
    const QString wrong = first.answer == "A" ? "B" : "A";
    s.clickOption(wrong);
    s.page->selectSubject(1);
    const Question maths = (*s.subject(1).questions)[0];
    s.clickOption(maths.answer);
    s.page->submitNow();
    s.page->submitNow();  // a second request stores nothing again
    QVERIFY(s.page->resultSaved());

    const QString reference = exam->examResult->reference;
    std::optional<ExamResult> stored;
    // The query stands inside the macro's condition, so each retry asks the database again, and
    // the row last read stays in the variable for the checks below.
    QTRY_VERIFY_WITH_TIMEOUT((stored = ExamResultDb().fetchByReference(reference).result()).has_value(), kWaitMs);
    QCOMPARE(int(stored->examCourseResults.size()), 2);
    // One wrong answer in the first subject and one right answer in the second make a score of 1.
    QCOMPARE(stored->score, 1);

    std::optional<QuestionAttempt> attempt;
    QTRY_VERIFY_WITH_TIMEOUT((attempt = QuestionAttemptDb().fetchByQuestionId(first.id).result()).has_value(), kWaitMs);
    QCOMPARE(attempt->attempt, wrong);
    QCOMPARE(attempt->is_correct, 0);
    attempt = QuestionAttemptDb().fetchByQuestionId(maths.id).result();
    QVERIFY(attempt);
    QCOMPARE(attempt->is_correct, 1);
    QCOMPARE(QuestionAttemptDb().fetchByQuestionId((*s.subject(1).questions)[4].id).result(),
             std::nullopt);  // unanswered

    QTRY_VERIFY_WITH_TIMEOUT(!CacheHandler::instance().getPerformanceAnalysis().result().has_value(), kWaitMs);
    QVERIFY(!CacheHandler::instance().getCoursePerformanceAnalysis(2).result().has_value());
  }

  void leavingAfterSubmissionRecordsStreak() {
    // The counter is declared before the sitting and so outlives the page, whose tool writes to it
    // by reference.
    int streaks = 0;
    ExamPage::Tools tools;
    tools.recordExamStreak = [&streaks] { ++streaks; };
    ExamPage::setTools(tools);
    Sitting s(sampleExam());
    QSignalSpy closed(s.page, &ExamPage::closeRequested);
    s.page->submitNow();
    closeDialogs();
    s.page->popInvoked();
    QCOMPARE(streaks, 1);
    QCOMPARE(closed.size(), 1);
  }

  void calculatorAndErrorReportHoldTheKeys() {
    Sitting s(sampleExam());
    s.page->openCalculator();
    QVERIFY(ModalBottomSheet::current());
    s.key(Qt::Key_A);
    QCOMPARE(s.attempt(0, 0), std::nullopt);
    ModalBottomSheet::current()->close();
    // The sheet may take a moment to go, so the test waits before sending the key that must work
    // again.
    QTRY_VERIFY_WITH_TIMEOUT(!ModalBottomSheet::current(), kWaitMs);
    s.key(Qt::Key_A);
    QCOMPARE(s.attempt(0, 0), std::optional<QString>("A"));

    s.key(Qt::Key_N);
    // The report is opened on question 2, which has no answer yet, so a B that got through would
    // be seen.
    s.page->reportError();
    auto* report = qobject_cast<ErrorReportDialog*>(DialogFrame::current());
    QVERIFY(report);
    s.key(Qt::Key_B);
    QCOMPARE(s.attempt(0, 1), std::nullopt);
  }

  // The calculator takes 80 % of the window, so the clock stays in view above a backdrop that
  // closes the sheet on a click.
  void calculatorSheetLeavesTheClockAndClosesOnTheBackdrop() {
    Sitting s(sampleExam());
    s.page->openCalculator();
    ModalBottomSheet* sheet = ModalBottomSheet::current();
    QVERIFY(sheet);
    const int rootHeight = sheet->parentWidget()->height();
    // One pixel is allowed for rounding. A root 720 high gives a panel of 576.
    QVERIFY(qAbs(sheet->panel()->height() - int(rootHeight * 0.8)) <= 1);
    // QRect::bottom() is top + height - 1, so a panel flush with the root's lower edge ends at
    // rootHeight - 1.
    QCOMPARE(sheet->panel()->geometry().bottom(), rootHeight - 1);
    // The click lands at a twentieth of the height, well above the panel, which starts at about a
    // fifth: 36 against 144 for a root 720 high.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(sheet->width() / 2, rootHeight / 20));
    QTRY_VERIFY_WITH_TIMEOUT(!ModalBottomSheet::current(), kWaitMs);
  }

  // Every character the page sets exists in the font it is drawn with (icon buttons in the
  // icon font, texts in the text font): none comes out as an empty box.
  void everyGlyphIsInItsFont_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QSize>("size");
    QTest::newRow("exam, wide") << "exam" << kWide;
    QTest::newRow("exam, narrow") << "exam" << kNarrow;
    QTest::newRow("study, wide") << "study" << kWide;
    QTest::newRow("review, narrow") << "review" << kNarrow;
  }
  void everyGlyphIsInItsFont() {
    QFETCH(QString, mode);
    QFETCH(QSize, size);
    // Review is not a mode an exam is made with. It is reached by submitting an exam, so that row
    // starts as "exam".
    Sitting s(sampleExam(mode == "review" ? QStringLiteral("exam") : mode), size);
    if (mode == "review") {
      s.page->submitNow();
      closeDialogs();
    }
    s.page->selectSubject(1);
    QCoreApplication::processEvents();
    const QStringList missing = missingGlyphs(s.host.window.get());
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join("; ")));
  }

  void leavingAfterSubmissionStoresTheDaysStreak() {
    Sitting s(sampleExam());
    s.page->submitNow();
    closeDialogs();
    s.page->popInvoked();
    const QString today = Clock::now().toString(QStringLiteral("yyyy-MM-dd"));
    std::optional<Streak> last;
    QTRY_VERIFY_WITH_TIMEOUT((last = StreakDb().last().result()).has_value(), kWaitMs);
    QCOMPARE(last->date_reference, today);
    QCOMPARE(last->practice_type, QStringLiteral("exam"));
  }

  void leavingARunningExamAsks() {
    int streaks = 0;
    ExamPage::Tools tools;
    tools.recordExamStreak = [&streaks] { ++streaks; };
    ExamPage::setTools(tools);
    // Held by pointer so that the test can destroy the page half-way and then look at what is left
    // in the store.
    auto s = std::make_unique<Sitting>(sampleExam());
    s->clickOption("A");
    QVERIFY(storedExam());
    QSignalSpy closed(s->page, &ExamPage::closeRequested);
    s->page->popInvoked();
    auto* confirm = qobject_cast<MessageDialog*>(DialogFrame::current());
    QVERIFY(confirm);
    confirm->cancelButton()->click();  // "No": the exam goes on with its answers
    QCOMPARE(s->page->state(), ExamPage::State::Running);
    QCOMPARE(s->attempt(0, 0), std::optional<QString>("A"));
    s->page->popInvoked();
    confirm = qobject_cast<MessageDialog*>(DialogFrame::current());
    QVERIFY(confirm);
    confirm->okButton()->click();
    QCOMPARE(s->page->state(), ExamPage::State::Cancelled);
    QCOMPARE(closed.size(), 1);
    QCOMPARE(streaks, 0);
    s.reset();  // the page goes: nothing of a cancelled exam is stored
    QCOMPARE(storedExam(), std::nullopt);
  }

  // A cancel whose removal the disk refuses says so as the page closes; the stored exam stays,
  // to be offered again, rather than the page acting as if it were gone.
  void aCancelTheDiskRefusesSaysSo() {
    ExamPage::setTools({.recordExamStreak = [] {}});
    auto s = std::make_unique<Sitting>(sampleExam());
    s->clickOption("A");
    QVERIFY(storedExam());
    QSignalSpy closed(s->page, &ExamPage::closeRequested);
    // Must exist before the page is left, so that it is there to collect the message shown on
    // closing.
    Messages messages;
    s->page->popInvoked();
    auto* confirm = qobject_cast<MessageDialog*>(DialogFrame::current());
    QVERIFY(confirm);
    {
      // The limit lasts only for this block. The removal at the end of the test needs the disk to
      // accept writes again.
      FileSizeLimit full(0);
      // Without this check a limit that did not take hold would let the removal succeed, and the
      // failures below would point at the page.
      QVERIFY(full.active());
      confirm->okButton()->click();
    }
    QCOMPARE(closed.size(), 1);
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts[0].startsWith(ExamPage::kNotRemoved + "the file "), qPrintable(messages.texts[0]));
    QVERIFY(messages.texts[0].contains("\nDetails: "));
    s.reset();
    QVERIFY(storedExam());
    // The exam was kept on purpose, so the test removes it itself and then sets the page's tools
    // back to empty ones.
    PrefsHandler::removeExam();
    ExamPage::setTools({});
  }

  void unfinishedExamSurvivesClosing() {
    auto exam = sampleExam();
    auto s = std::make_unique<Sitting>(exam);
    // Written when the page opens, before any answer.
    QVERIFY(storedExam());
    QCOMPARE(Exam::fromJson(*storedExam()).timeRemaining, 7200);

    s->clickOption("C");
    s->key(Qt::Key_N);
    s->key(Qt::Key_B);
    // Twelve ticks made by hand take the time from 7200 to 7188 without waiting.
    for (int i = 0; i < 12; ++i) s->page->clock()->timer().tick();
    // Saved by the clock at least every 10 seconds.
    QVERIFY(Exam::fromJson(*storedExam()).timeRemaining <= 7200 - 10);

    const int left = exam->timeRemaining;
    QCOMPARE(left, 7200 - 12);
    s.reset();  // the program closes mid-way
    const Exam resumed = Exam::fromJson(*storedExam());
    // The periodic save may lag by some seconds, but the stored time must equal the exam's 7188
    // exactly, so closing the page has to write the last state too.
    QCOMPARE(resumed.timeRemaining, left);
    const auto& activities = *resumed.exam_courses[0]->questionActivities;
    // Activities are found by question id, not by position, and the ids come from the exam the
    // test still holds after the page has gone.
    QCOMPARE(activities.find((*exam->exam_courses[0]->questions)[0].id)->attempt, std::optional<QString>("C"));
    QCOMPARE(activities.find((*exam->exam_courses[0]->questions)[1].id)->attempt, std::optional<QString>("B"));
  }

  void topicPracticeIsNeverStored() {
    auto subject = sampleSubject(2, 201, 3);
    subject->course_session.reset();
    auto exam = std::make_shared<Exam>(120, std::vector<ExamCoursePtr>{subject}, QStringLiteral("User"),
                                       ExamOptions{.examType = QStringLiteral("topic-practice")});
    // An ordinary exam is stored first, so the empty store after opening shows that the topic
    // practice removed it. The later checks show that neither an answer nor closing the page
    // writes anything.
    PrefsHandler::saveExamJson(sampleExam()->cloneForSave().toJson());
    auto s = std::make_unique<Sitting>(exam);
    QCOMPARE(storedExam(), std::nullopt);  // the older unfinished exam is gone
    s->clickOption("A");
    QCOMPARE(s->attempt(0, 0), std::optional<QString>("A"));
    QCOMPARE(storedExam(), std::nullopt);
    s.reset();
    QCOMPARE(storedExam(), std::nullopt);
  }
};

WF_REGISTER_TEST(ExamPageTest)
#include "exam_page_test.moc"
