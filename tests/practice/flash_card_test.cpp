// The flash-card subject choice and the practice: drop-downs, a whole pass with its score and
// streak day, answers changed, rapid presses of the next button, and the failure paths.
#include "components/brand_buttons.h"
#include "components/outlined_dropdown_button.h"
#include "components/status_blocks.h"
#include "content_fixture.h"
#include "content_packer.h"
#include "database/streak_db.h"
#include "held_asset.h"
#include "fragments/exam/question_display.h"
#include "dialogs/select_flash_card_subject_dialog.h"
#include "practice_fixture.h"
#include "test_registry.h"
#include "util/core/clock.h"

#include <QComboBox>
#include <QFutureWatcher>
#include <QSignalSpy>
#include <QLabel>
#include <QThreadPool>

using namespace wf;
using namespace wf::test;

namespace {

// Qt emits activated only when a user picks an entry, so setting the index alone would not look
// like a choice and the signal is emitted by hand. A failed check here returns from this helper
// only; the calling test runs on, though it is already marked as failed.
void choose(OutlinedDropdownButton* dropdown, const QString& text) {
  QVERIFY(dropdown);
  const int index = dropdown->comboBox()->findText(text);
  QVERIFY2(index >= 0, qPrintable("no choice " + text));
  dropdown->comboBox()->setCurrentIndex(index);
  emit dropdown->comboBox()->activated(index);
}

QStringList entries(OutlinedDropdownButton* dropdown) {
  QStringList out;
  for (int i = 0; i < dropdown->comboBox()->count(); ++i) out << dropdown->comboBox()->itemText(i);
  return out;
}

// Fills in by hand what the subject dialog would pass on, so a test can open the practice page
// directly. The count is what is asked for; the page may hold fewer questions than that.
std::shared_ptr<FlashCardPracticeDto> dtoFor(int courseId, int sessionId, int count) {
  auto dto = std::make_shared<FlashCardPracticeDto>();
  dto->course.id = courseId;
  dto->course.course_code = "SUBJECT";
  dto->courseSession.id = sessionId;
  dto->courseSession.course_id = courseId;
  dto->courseSession.session = "2022";
  dto->numOfQuestions = count;
  return dto;
}

// Searches the front of the card only and gives null when no option has that letter. Tests call it
// again for each click, so no pointer is kept while the page moves from card to card.
DisplayOption* option(FlashCardPracticePage* page, const QString& letter) {
  for (DisplayOption* o : page->card()->front()->findChildren<DisplayOption*>())
    if (o->letter() == letter) return o;
  return nullptr;
}

// Never equals the right answer: "B" when the answer is "A", and "A" for every other answer.
QString wrongLetter(const Question& q) { return q.answer == "A" ? "B" : "A"; }

// Hidden dialogs are passed over, so one that was dismissed but still exists is not taken for a
// score on show. Null means that no score is showing.
MessageDialog* completion(FlashCardPracticePage* page) {
  MessageDialog* found = nullptr;
  for (MessageDialog* d : page->findChildren<MessageDialog*>())
    if (d->isVisible()) found = d;
  return found;
}

// completion() returns a single dialog even if several are open, so the tests on repeated presses
// count them here.
int visibleCompletions(FlashCardPracticePage* page) {
  int n = 0;
  for (MessageDialog* d : page->findChildren<MessageDialog*>()) n += d->isVisible() ? 1 : 0;
  return n;
}

// Gives an empty string when the back has no verdict label, so a missing label fails the
// comparison instead of crashing the test.
QString verdict(FlashCardPracticePage* page) {
  auto* label = page->card()->back()->findChild<QLabel*>("AnswerVerdict");
  return label ? label->text() : QString();
}

}  // namespace

// Subjects, sessions and questions arrive some time after a page or dialog opens, so the tests
// wait for a visible result, up to kWaitMs, before they click on. Where a test declares
// PracticeRoutes, it does so ahead of Root: locals are destroyed in reverse order, so the widgets
// go before the routes object puts the normal timings back.
class FlashCardTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { openPrefs(); }
  // Runs after each test and data row, also after a failed one, so a day fixed by one test does
  // not reach the next.
  void cleanup() { Clock::setNowForTests({}); }

  // Walks the dialog through each incomplete choice before a complete one. Messages collects what
  // is said, and its growing count shows which presses of submit were refused.
  void dialogChoicesOpenThePractice() {
    PracticeRoutes routes;
    Messages messages;
    Root root(QSize(400, 800));
    root.nav->push(RouteRecorder::stub("Home"));
    auto* dialog = showFlashCardDialog(root.nav.get());
    QVERIFY(dialog->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->courses().empty(), kWaitMs);
    QStringList codes;
    // The expected codes come from the sample bank through the app's own reader, so the check
    // covers the order as well and follows the bank when its subjects change.
    for (const Course& c : FileReaderJson("main").listCourses().result()) codes << c.course_code;
    QCOMPARE(entries(dialog->subjectDropdown()), codes);
    QVERIFY(dialog->subjectDropdown()->isVisible());
    QCOMPARE(dialog->subjectDropdown()->comboBox()->placeholderText(), QString("Select Subject"));
    QCOMPARE(entries(dialog->numberDropdown()), (QStringList{"5", "10", "15", "20"}));
    QCOMPARE(dialog->numberDropdown()->comboBox()->currentText(), QString("5"));

    click(dialog->submitButton());
    // value() gives an empty string when the list is too short, so a message that never came shows
    // up as a failed comparison and not as an access out of range.
    QCOMPARE(messages.texts.value(0), QString("Please select a subject and session"));
    {
      PoolHold hold;  // the session read waits, so its "Loading..." can be seen
      WF_VERIFY_POOL_HELD(hold);
      choose(dialog->subjectDropdown(), "MATHEMATICS");
      // No sessions are held while the read waits, and exactly one loading sign stands in for the
      // list.
      QVERIFY(!dialog->sessions());
      QCOMPARE(visibleChildren<Loading>(dialog).size(), 1);
    }
    // The hold ended with the block above, so the session read can now finish. Waiting inside the
    // block would run into the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->sessionDropdown(), kWaitMs);
    QCOMPARE(entries(dialog->sessionDropdown()), (QStringList{"2021", "2022"}));
    QCOMPARE(dialog->sessionDropdown()->comboBox()->placeholderText(), QString("Select Session"));
    // A subject alone is not enough: with no session picked, the same message comes a second time.
    click(dialog->submitButton());
    QCOMPARE(messages.texts.value(1), QString("Please select a subject and session"));

    // Another subject clears the session chosen.
    choose(dialog->sessionDropdown(), "2022");
    choose(dialog->subjectDropdown(), "PHYSICS");
    // Checked straight after the choice, without a wait: the old session must be gone at once, not
    // only when the new list arrives.
    QVERIFY(!dialog->chosenSession());
    QTRY_VERIFY_WITH_TIMEOUT(dialog->sessionDropdown(), kWaitMs);
    click(dialog->submitButton());
    // Three refusals so far: no subject, no session, and the session lost through the change of
    // subject.
    QCOMPARE(messages.texts.size(), 3);
    choose(dialog->sessionDropdown(), "2021");
    // The dialog may be deleted once it closes. A QPointer then turns null, so the wait below
    // accepts both a hidden and a deleted dialog.
    QPointer<SelectFlashCardSubjectDialog> watch = dialog;
    click(dialog->submitButton());
    QTRY_VERIFY_WITH_TIMEOUT(!watch || !watch->isVisible(), kWaitMs);
    auto* page = top<FlashCardPracticePage>(root);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->practice(), kWaitMs);
    // Session 301 is the one listed as "2021" for PHYSICS, so the page received the last choice
    // and not the "2022" picked under MATHEMATICS.
    QCOMPARE(page->practice()->course()->course_session->id, 301);
    QCOMPARE(page->practice()->count(), 5);  // the default number
    // Still three: a complete choice opens the page without another message.
    QCOMPARE(messages.texts.size(), 3);
  }

  // A session list that comes for a subject no longer chosen is dropped: the read of the
  // subject chosen before the last is held until the last one's sessions are shown, so it
  // always ends last, and what is shown stays the sessions of the subject chosen last.
  void aLateSessionListIsDropped_data() {
    QTest::addColumn<QStringList>("chosen");
    QTest::newRow("one then another") << QStringList{"MATHEMATICS", "PHYSICS"};
    QTest::newRow("and back to the first") << QStringList{"PHYSICS", "MATHEMATICS", "PHYSICS"};
  }
  // The subject before the last is the late one: MATHEMATICS in both rows. In the second row
  // PHYSICS is chosen twice, so its first read is out of date as well, though it brings the same
  // sessions as the last.
  void aLateSessionListIsDropped() {
    QFETCH(QStringList, chosen);
    Root root(QSize(400, 800));
    root.nav->push(RouteRecorder::stub("Home"));
    auto* dialog = showFlashCardDialog(root.nav.get());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->courses().empty(), kWaitMs);
    // Gives -1 for a code not in the list, which the check that both ids are above 0 turns into a
    // failure.
    auto idOf = [dialog](const QString& code) {
      for (const Course& c : dialog->courses())
        if (c.course_code == code) return c.id;
      return -1;
    };
    const QString late = chosen[chosen.size() - 2];
    // The late subject must differ from the last one, or the file held back would be the very one
    // whose sessions are waited for.
    QVERIFY(idOf(late) > 0 && idOf(chosen.last()) > 0 && late != chosen.last());
    // Read to the end before any file is held, so the expected list does not depend on the order
    // of reads that is being tested.
    auto expected = FileReaderJson("main").listCourseSessions(idOf(chosen.last()));
    QVERIFY(settle(expected));
    std::vector<int> wanted;
    QStringList texts;
    for (const CourseSession& s : expected.result()) {
      wanted.push_back(s.id);
      texts << s.session;
    }
    // An empty list stands for "no sessions shown yet", so it can be compared with the wanted ids
    // at any moment of the wait.
    auto shownIds = [dialog] {
      std::vector<int> ids;
      if (dialog->sessions())
        for (const CourseSession& s : *dialog->sessions()) ids.push_back(s.id);
      return ids;
    };

    HeldAsset held("assets/content/main/questions/course_" + QString::number(idOf(late)) + "_sessions.json");
    QVERIFY(held.ready());
    // After choosing the late subject the loop waits until its file is really being read. Without
    // that, the read might start only after the next choice, or not at all, and the test would
    // pass without an overlap.
    for (const QString& code : chosen) {
      choose(dialog->subjectDropdown(), code);
      if (code == late)
        QVERIFY2(held.waitForReader(), "the sessions of the subject chosen before the last were not read");
    }
    // The last subject's sessions arrive and are shown while the older read still waits.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->sessionDropdown() && shownIds() == wanted, kWaitMs);
    // Only now can the old read end, after the newer sessions are already on screen.
    QVERIFY(held.release());
    // Every read has been delivered: each follows through a watcher of the dialog's own.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->findChildren<QFutureWatcherBase*>().isEmpty(), kWaitMs);
    // Checked again after the last delivery: a late list that was accepted would have replaced
    // these ids by those of the other subject.
    QCOMPARE(shownIds(), wanted);
    QCOMPARE(entries(dialog->sessionDropdown()), texts);
    QVERIFY(!dialog->chosenSession());
  }

  // The number picked travels from the dialog to the practice and into the heading: 15 instead of
  // the preset 5.
  void theNumberChosenIsAskedFor() {
    PracticeRoutes routes;
    Root root(QSize(1280, 720));
    auto* dialog = showFlashCardDialog(root.nav.get());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->courses().empty(), kWaitMs);
    choose(dialog->subjectDropdown(), "ENGLISH");
    QTRY_VERIFY_WITH_TIMEOUT(dialog->sessionDropdown(), kWaitMs);
    choose(dialog->sessionDropdown(), "2022");
    choose(dialog->numberDropdown(), "15");
    click(dialog->submitButton());
    auto* page = top<FlashCardPracticePage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(page && page->practice(), kWaitMs);
    QCOMPARE(page->practice()->count(), 15);
    QCOMPARE(page->heading()->text(), QString("Question 1 of 15"));
  }

  // Session 701 holds 5 questions; 10 are asked for.
  void aWholePassScoresAndRecordsTheDay_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("400x800") << QSize(400, 800);
    QTest::newRow("1280x720") << QSize(1280, 720);
  }
  // Cards 0, 2 and 4 are answered right and 1 and 3 wrong, which gives 3/5. A second pass leaves
  // all cards unanswered and gives 0/5, and both passes together must leave one flash-card streak
  // entry for the day.
  void aWholePassScoresAndRecordsTheDay() {
    QFETCH(QSize, size);
    // Each window size gets its own day, 4 March for 400 wide and 5 March for 1280. On a shared
    // day the entry stored by the first row would satisfy the check of the second.
    const QDateTime day(QDate(2032, 3, size.width() == 400 ? 4 : 5), QTime(10, 0));
    Clock::setFixedForTests(day);
    PracticeRoutes routes;
    Root root(size);
    root.nav->push(RouteRecorder::stub("Below"));
    root.nav->pushNamed("/flash-card-practice-page", dtoFor(7, 701, 10));
    auto* page = top<FlashCardPracticePage>(root);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->practice(), kWaitMs);
    // Ten are asked for, but the count is cut to the five the session holds.
    QCOMPARE(page->practice()->count(), 5);
    QSet<int> seen;
    for (int i = 0; i < 5; ++i) {
      // The next card comes after the press has returned, so the index is waited for. Reading the
      // question any earlier could give that of the card before.
      QTRY_COMPARE_WITH_TIMEOUT(page->practice()->index(), i, kWaitMs);
      QCOMPARE(page->heading()->text(), QString("Question %1 of 5").arg(i + 1));
      QVERIFY(page->card()->isFront());
      // A copy, so the answer can still be compared after the press that moves the page on.
      const Question q = *page->practice()->current();
      seen.insert(q.id);
      const bool right = i % 2 == 0;
      const QString letter = right ? q.answer : wrongLetter(q);
      click(option(page, letter));
      QVERIFY(!page->card()->isFront());
      QCOMPARE(verdict(page),
               right ? QString("Weldone, you got the correct answer") : "Your selected answer " + letter + " is Wrong");
      QCOMPARE(page->card()->back()->findChild<QLabel*>("CorrectAnswer")->text(), "Answer: " + q.answer);
      click(page->nextButton());
    }
    // Five different ids: no question came twice in the pass.
    QCOMPARE(seen.size(), 5);
    QTRY_VERIFY_WITH_TIMEOUT(completion(page), kWaitMs);
    QCOMPARE(completion(page)->windowTitle(), QString("Score: 3/5"));
    QCOMPARE(completion(page)->cancelButton()->label(), QString("Practice again"));
    QCOMPARE(completion(page)->okButton()->label(), QString("Ok"));
    // The last press turns the card back to its front although no further card follows.
    QVERIFY(page->card()->isFront());
    const QString ref = day.toString("yyyy-MM-dd");
    std::optional<Streak> stored;
    // The assignment sits inside the condition because the wait repeats it: each try fetches
    // again, and the last result stays in stored for the check that follows. The entry is written
    // in the background, so it may not be there on the first try.
    QTRY_VERIFY_WITH_TIMEOUT((stored = StreakDb().fetchByReference(ref).result()).has_value(), kWaitMs);
    QCOMPARE(stored->practice_type, QString("flash_card"));

    // Practice again: a new pass from the first card; then "Ok" leaves the page.
    click(completion(page)->cancelButton());
    // The pass count is waited for first. The practice of the finished pass could otherwise
    // satisfy the next wait before the new one is in place.
    QTRY_COMPARE_WITH_TIMEOUT(page->passes(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(page->practice() && page->card(), kWaitMs);
    QCOMPARE(page->practice()->index(), 0);
    QCOMPARE(page->heading()->text(), QString("Question 1 of 5"));
    for (int i = 0; i < 5; ++i) {
      QTRY_COMPARE_WITH_TIMEOUT(page->practice()->index(), i, kWaitMs);
      click(page->nextButton());  // unanswered cards count as wrong
    }
    QTRY_VERIFY_WITH_TIMEOUT(completion(page), kWaitMs);
    QCOMPARE(completion(page)->windowTitle(), QString("Score: 0/5"));
    click(completion(page)->okButton());
    QTRY_COMPARE_WITH_TIMEOUT(root.topName(), QString("Below"), kWaitMs);
    // Two passes on one day: one streak day.
    int rows = 0;
    // Starts one minute before the fixed time, so that entries of this day are inside the range.
    // Each match adds 1, and a second entry from the second pass would make it 2.
    for (const Streak& s : StreakDb().fetchByTime(day.addSecs(-60)).result()) rows += s.practice_type == "flash_card";
    QCOMPARE(rows, 1);
  }

  // Presses while a card is being turned or the score is showing are ignored.
  // The next button is round below 600 and a 70 x 45 box from 600, at the body's bottom
  // right, and follows the window across 600.
  void nextButtonFormFollowsTheWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("button");
    QTest::newRow("400") << 400 << QSize(54, 54);
    QTest::newRow("599") << 599 << QSize(54, 54);
    QTest::newRow("600") << 600 << QSize(70, 45);
    QTest::newRow("1280") << 1280 << QSize(70, 45);
  }
  // Each width is tried on opening, and then the window is resized to the other side of 600.
  void nextButtonFormFollowsTheWidth() {
    QFETCH(int, width);
    QFETCH(QSize, button);
    PracticeRoutes routes;
    Root root(QSize(width, 800));
    root.nav->pushNamed("/flash-card-practice-page", dtoFor(7, 701, 10));
    auto* page = top<FlashCardPracticePage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(page->practice(), kWaitMs);
    // The two far edges of the button must lie within 40 pixels of the body's: in a body 400 wide
    // the right edge has to be above 360. A failed check leaves the lambda only, not the test.
    auto placed = [page](QSize size) {
      QuestionNavButton* next = page->nextButton();
      QCOMPARE(next->size(), size);
      QCOMPARE(next->isWide(), size.width() == 70);
      const QWidget* body = next->parentWidget();
      QVERIFY(body->rect().contains(next->geometry()));
      QVERIFY(next->geometry().right() > body->width() - 40 && next->geometry().bottom() > body->height() - 40);
    };
    placed(button);
    const bool wide = width >= 600;
    // Wide windows go down to 400 and narrow ones up to 1000. No wait follows, so the button has
    // to change its form during the resize itself.
    root.resize(QSize(wide ? 400 : 1000, 800));
    placed(wide ? QSize(54, 54) : QSize(70, 45));
  }

  // Four stages: three quick presses on the first card, input while the next card is on its way,
  // many presses on the last card, and a score dismissed without a button.
  void rapidNextPressesSkipNothing() {
    PracticeRoutes routes;
    // Set after PracticeRoutes, which makes the wait 0. With 80 ms the extra presses fall into the
    // time when the page is still waiting to change the card.
    FlashCardPracticePage::setFrontWaitMsForTests(80);
    Root root(QSize(400, 800));
    root.nav->push(RouteRecorder::stub("Below"));
    root.nav->pushNamed("/flash-card-practice-page", dtoFor(7, 701, 2));
    auto* page = top<FlashCardPracticePage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(page->practice(), kWaitMs);
    click(option(page, "A"));
    // The first press starts the change and the other two must be ignored. With only two cards, a
    // second press that counted would go past index 1 and bring up the score.
    for (int i = 0; i < 3; ++i) click(page->nextButton());
    QVERIFY(page->isPending());
    QTRY_COMPARE_WITH_TIMEOUT(page->practice()->index(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isPending(), kWaitMs);
    // Read again once nothing is pending, to catch a stored-up press that would have acted after
    // the first change.
    QCOMPARE(page->practice()->index(), 1);
    QCOMPARE(page->heading()->text(), QString("Question 2 of 2"));
    QVERIFY(!completion(page));
    QVERIFY(page->card()->isFront());
    // The answer "A" belongs to the first card and must not appear on the second.
    QVERIFY(!page->practice()->course()->questionAttemptHandler.isAttempted(*page->practice()->current()));

    // A tap on the card or an answer while the next card is on its way: that card still opens
    // on its front, unanswered.
    root.nav->pop();
    // The first page was popped, so a new one is opened and the pointer fetched again before use.
    root.nav->pushNamed("/flash-card-practice-page", dtoFor(7, 701, 2));
    page = top<FlashCardPracticePage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(page->practice(), kWaitMs);
    click(option(page, "A"));
    click(page->nextButton());
    QVERIFY(page->card()->isFront());  // turning back to the front
    click(option(page, "B"));          // ignored: the card is on its way out
    QTest::mouseClick(page->card(), Qt::LeftButton, {}, QPoint(3, 3));
    QTRY_COMPARE_WITH_TIMEOUT(page->practice()->index(), 1, kWaitMs);
    QVERIFY(page->card()->isFront());
    QVERIFY(!page->practice()->course()->questionAttemptHandler.isAttempted(*page->practice()->current()));
    const Question first = (*page->practice()->course()->questions)[0];
    // The "B" clicked during the change was not stored in place of the first answer either.
    QCOMPARE(*page->practice()->course()->questionAttemptHandler.getActivity(first)->attempt, QString("A"));

    // The last card: one completion message however often it is pressed.
    click(option(page, "A"));
    for (int i = 0; i < 4; ++i) click(page->nextButton());
    QTRY_VERIFY_WITH_TIMEOUT(completion(page), kWaitMs);
    // These presses come while the score is showing. Events are then processed once, so that a
    // second dialog already on its way would appear before the count.
    for (int i = 0; i < 3; ++i) click(page->nextButton());
    QCoreApplication::processEvents();
    QCOMPARE(visibleCompletions(page), 1);
    QCOMPARE(page->practice()->index(), 1);
    // Dismissed without a button: the page stays on the last card and moving on asks again.
    completion(page)->reject();
    QTRY_VERIFY_WITH_TIMEOUT(!completion(page), kWaitMs);
    QCOMPARE(root.topName(), QString("FlashCardPracticePage"));
    // Dismissing the score must end the pending state; if it stayed, the next press would be
    // ignored and the score could not be reached again.
    QVERIFY(!page->isPending());
    click(page->nextButton());
    QTRY_VERIFY_WITH_TIMEOUT(completion(page), kWaitMs);
    QCOMPARE(visibleCompletions(page), 1);
  }

  // An answer changed after the score was shown counts, and the score shown agrees.
  void aChangedAnswerIsScoredAgain() {
    PracticeRoutes routes;
    Root root(QSize(1280, 720));
    root.nav->pushNamed("/flash-card-practice-page", dtoFor(7, 701, 1));
    auto* page = top<FlashCardPracticePage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(page->practice(), kWaitMs);
    const Question q = *page->practice()->current();
    click(option(page, wrongLetter(q)));
    QTest::mouseClick(page->card(), Qt::LeftButton, {}, QPoint(3, 3));  // a tap on the card turns it
    QVERIFY(page->card()->isFront());
    click(option(page, q.answer));
    QCOMPARE(verdict(page), QString("Weldone, you got the correct answer"));
    click(page->nextButton());
    QTRY_VERIFY_WITH_TIMEOUT(completion(page), kWaitMs);
    QCOMPARE(completion(page)->windowTitle(), QString("Score: 1/1"));
    completion(page)->reject();
    QTRY_VERIFY_WITH_TIMEOUT(!completion(page), kWaitMs);
    click(option(page, wrongLetter(q)));
    click(page->nextButton());
    QTRY_VERIFY_WITH_TIMEOUT(completion(page), kWaitMs);
    QCOMPARE(completion(page)->windowTitle(), QString("Score: 0/1"));
  }

  void unansweredBackReadsWrong() {
    PracticeRoutes routes;
    Root root(QSize(400, 800));
    root.nav->pushNamed("/flash-card-practice-page", dtoFor(7, 701, 1));
    auto* page = top<FlashCardPracticePage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(page->practice(), kWaitMs);
    QTest::mouseClick(page->card(), Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!page->card()->isFront());
    // No letter was chosen, so the place for it is empty and two spaces follow each other in the
    // expected text.
    QCOMPARE(verdict(page), QString("Your selected answer  is Wrong"));
  }

  void theTurnIsAnimated() {
    PracticeRoutes routes;
    // Has to follow PracticeRoutes, which sets the turn to 0. With no duration, the state in the
    // middle of the turn could not be observed.
    FlipCard::setTurnMsForTests(120);
    Root root(QSize(400, 800));
    root.nav->pushNamed("/flash-card-practice-page", dtoFor(7, 701, 1));
    auto* page = top<FlashCardPracticePage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(page->practice(), kWaitMs);
    // Connected before the click, so the signal at the end of the turn cannot be missed.
    QSignalSpy turned(page->card(), &FlipCard::turned);
    click(option(page, "A"));
    QVERIFY(page->card()->isTurning());
    // The back stays hidden while the card is turning and is shown by the time the turn is
    // reported as done.
    QVERIFY(!page->card()->back()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(turned.count(), 1, kWaitMs);
    QVERIFY(!page->card()->isTurning());
    QVERIFY(page->card()->back()->isVisible());
  }

  // Damaged or empty files: a message with a way back; the next button does nothing harmful.
  void failuresShowAMessage_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("packed");
    QTest::addColumn<QString>("title");
    // Well encrypted and valid JSON, only without entries, so this row expects the "empty" title;
    // the other three expect the failure title.
    QTest::newRow("no questions") << "main/questions/course_session_201_questions.json"
                                  << pack::encrypt("[]", contentKey(), contentIv())
                                  << FlashCardPracticePage::kEmptyTitle;
    // Decrypts without trouble and fails at the parsing step, whereas the next row's bytes are
    // already refused as Base64.
    QTest::newRow("not JSON") << "main/questions/course_session_201_questions.json"
                              << pack::encrypt("{oops", contentKey(), contentIv())
                              << FlashCardPracticePage::kFailureTitle;
    QTest::newRow("not Base64") << "main/questions/course_session_201_questions.json" << QByteArray("not base64!")
                                << FlashCardPracticePage::kFailureTitle;
    // An empty path and no bytes: no file is written for the session, so opening it fails.
    QTest::newRow("missing") << QString() << QByteArray() << FlashCardPracticePage::kFailureTitle;
  }
  void failuresShowAMessage() {
    QFETCH(QString, file);
    QFETCH(QByteArray, packed);
    QFETCH(QString, title);
    ContentFixture fixture;
    fixture.packWithDamaged("main/questions/courses.json", file, packed);
    PracticeRoutes routes;
    Root root(QSize(400, 800));
    root.nav->push(RouteRecorder::stub("Below"));
    root.nav->pushNamed("/flash-card-practice-page", dtoFor(2, 201, 5));
    auto* page = top<FlashCardPracticePage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(failureView(page), kWaitMs);
    QCOMPARE(failureView(page)->title(), title);
    QVERIFY(visibleChildren<Loading>(page).isEmpty());
    // There is no practice behind the button here. The presses must neither bring up a score nor
    // leave the page waiting for a card.
    for (int i = 0; i < 3; ++i) click(page->nextButton());
    QCoreApplication::processEvents();
    QVERIFY(!completion(page));
    QVERIFY(!page->isPending());
    click(visibleChildren<QAbstractButton>(failureView(page), "GoBackButton").value(0));
    QCOMPARE(root.topName(), QString("Below"));
  }

  void dialogFailuresSaySo_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expect");
    QTest::newRow("subjects") << "main/questions/courses.json" << SelectFlashCardSubjectDialog::kSubjectsFailed;
    QTest::newRow("sessions") << "main/questions/course_2_sessions.json"
                              << SelectFlashCardSubjectDialog::kSessionsFailed;
  }
  // The first row fails before any subject can be shown, the second only after one was chosen, so
  // each takes its own way through the test.
  void dialogFailuresSaySo() {
    QFETCH(QString, file);
    QFETCH(QString, expect);
    ContentFixture fixture;
    Json courses = Json::array();
    courses.push_back({{"id", 2}, {"course_code", "MATHEMATICS"}});
    fixture.writeSource("main/questions/courses.json", courses);
    fixture.pack();
    // Written after pack(), so the damaged bytes are what the reader finds at that path, whatever
    // was packed there before.
    fixture.writePacked(file, QByteArray("not base64!"));
    PracticeRoutes routes;
    Messages messages;
    Root root(QSize(400, 800));
    auto* dialog = showFlashCardDialog(root.nav.get());
    // Without subjects nothing more can be chosen. The dialog shows its error and can only be
    // closed, which must not produce a message.
    if (file.endsWith("courses.json")) {
      QTRY_VERIFY_WITH_TIMEOUT(dialog->subjectsFailed(), kWaitMs);
      QCOMPARE(dialog->findChild<QLabel*>("DialogError")->text(), expect);
      QVERIFY(dialog->findChild<QLabel*>("DialogError")->isVisible());
      QPointer<SelectFlashCardSubjectDialog> watch = dialog;
      click(visibleChildren<BrandElevatedButton>(dialog, "CloseButton").value(0));
      QTRY_VERIFY_WITH_TIMEOUT(!watch || !watch->isVisible(), kWaitMs);
      QVERIFY(messages.texts.isEmpty());
      return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->courses().empty(), kWaitMs);
    choose(dialog->subjectDropdown(), "MATHEMATICS");
    QTRY_VERIFY_WITH_TIMEOUT(dialog->sessionsFailed(), kWaitMs);
    QCOMPARE(dialog->findChild<QLabel*>("SessionFailure")->text(), expect);
    QVERIFY(visibleChildren<Loading>(dialog).isEmpty());
    // The session list failed, so no session could be chosen, and submitting is refused like any
    // other incomplete choice.
    click(dialog->submitButton());
    QCOMPARE(messages.texts, QStringList{"Please select a subject and session"});
  }
};

WF_REGISTER_TEST(FlashCardTest)
#include "flash_card_test.moc"
