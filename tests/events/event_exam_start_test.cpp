// Starting event and challenge exams from their subject choice on the sample bank, and what
// the exam page does with them once submitted.
#include "events_fixture.h"
#include "focus_ring_check.h"
#include "reload_stored_exam.h"
#include "test_registry.h"

#include "components/brand_buttons.h"
#include "database/exam_result_db.h"
#include "dialogs/message_dialog.h"
#include "dto/app_global_provider.h"
#include "pages/events/events_routes.h"
#include "pages/events/select_event_course_fragment.h"
#include "pages/events/select_event_course_page.h"
#include "pages/exam/exam_page.h"
#include "pages/exam/exam_ui_routes.h"
#include "support/file_reader/file_reader_json.h"
#include "util/helpers/helpers.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <set>

using namespace wf;
using namespace wf::test;

namespace {

// Reads the sample bank without the page, so the exam can be measured against the file's own order
// rather than against fixed ids.
std::vector<int> fileOrder(const QString& folder, int sessionId) {
  std::vector<int> ids;
  for (const Question& q : FileReaderJson(folder).listQuestions(sessionId).result()) ids.push_back(q.id);
  return ids;
}

// The questions are reached through a pointer that is not checked here, so call this only for an
// exam whose questions have been loaded.
std::vector<int> shownOrder(const ExamCourse& subject) {
  std::vector<int> ids;
  for (const Question& q : *subject.questions) ids.push_back(q.id);
  return ids;
}

// Rejecting is the same as cancelling, so no dialog is closed with a yes. The events are then
// processed so that what follows from the closing happens before the caller goes on.
void closeDialogs() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
  QCoreApplication::processEvents();
}

// A real click and not a call to the selection: the same tick sets and clears a line, and a
// disabled checklist ignores it, as it would for a user.
void tick(EventCourseStartPage* page, int line) { QTest::mouseClick(page->checklist()->line(line), Qt::LeftButton); }

// Presses "Start Exam" and waits until the page has left or given up.
// With no page named, waits for the page to give up and stay.
bool pressStart(EventCourseStartPage* page, Navigator* nav, const QString& leavesTo) {
  // The page may be deleted while the events run. The guarded pointer then turns null, where a
  // plain one would dangle.
  QPointer<EventCourseStartPage> watched(page);
  QTest::mouseClick(page->startButton(), Qt::LeftButton);
  QDeadlineTimer deadline(kWaitMs);
  while (!deadline.hasExpired()) {
    // Events are handled in short turns, so that the conditions below are looked at again soon
    // after each change.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!leavesTo.isEmpty() && nav->currentPage() && nav->currentPage()->objectName() == leavesTo) return true;
    if (leavesTo.isEmpty()) {
      // Tested before isStarting, which may be asked only of a page that still exists.
      if (!watched || nav->currentPage() != watched) return false;  // it started after all
      if (!watched->isStarting()) return true;
    }
  }
  // Time ran out, which counts as a failure whether the page was meant to leave or to stay.
  return false;
}

// Waits for a start to open the exam page: "" once it has, else why not, in the words of the
// message a failed start showed, at once rather than when the wait runs out.
QString examOpened(const RouteRecorder& routes, const QSignalSpy& failed, const ShownMessages& messages) {
  // Either outcome ends the wait. The caller must set up the failure spy before it presses Start,
  // or a start that fails at once would look like one that never ended.
  if (!QTest::qWaitFor([&] { return !routes.opened.isEmpty() || !failed.isEmpty(); }, kWaitMs))
    return QStringLiteral("the exam page did not open within %1 ms").arg(kWaitMs);
  if (!failed.isEmpty()) return "the start failed: " + messages.texts.join("; ");
  return {};
}

}  // namespace

// Most tests put a recorder in place of the exam page, which stops the flow at the moment the
// finished exam is handed over. Only the last test registers the real routes and sits the exam.
class EventExamStartTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    openPrefs();
    // An unfinished exam left in the preferences would make Start ask a question first, and the
    // tests would then wait for a page that does not come.
    PrefsHandler::removeExam();
    AppGlobalProvider::instance().setUser(User("Ada Obi", "0803", "ada"));
    ExamPage::Tools tools;
    // The streak is replaced by an empty function, so submitting an exam here records none.
    tools.recordExamStreak = [] {};
    ExamPage::setTools(tools);
  }
  // Runs after a failed test too, so a dialog left open cannot block the clicks of the next one.
  void cleanup() { closeDialogs(); }

  void tickingFollowsTheLimit() {
    RouteRecorder routes({"/exam-page"});
    ShownMessages messages;
    Root root;
    auto* page = new SelectEventCoursePage(makeEvent({.id = 5001, .subjects = 2}));
    root.nav->push(page);
    QCOMPARE(page->checklist()->lineCount(), 4);
    QCOMPARE(page->checklist()->selectedText(), QString("0"));
    tick(page, 1);
    QCOMPARE(page->checklist()->selectedText(), QString("1"));
    // Start is pressed with one subject of two. The refusal comes straight away, so it can be
    // checked without a wait.
    QTest::mouseClick(page->startButton(), Qt::LeftButton);
    QCOMPARE(messages.texts, QStringList{"You are to select 2 subject{s}"});
    QVERIFY(!page->isStarting());
    tick(page, 3);
    tick(page, 0);
    QCOMPARE(messages.texts.last(), QString("You cannot select more than 2 subject(s)"));
    QCOMPARE(page->checklist()->selectedText(), QString("2"));
    tick(page, 1);  // unticks
    QCOMPARE(page->checklist()->selectedText(), QString("1"));
    QVERIFY(routes.opened.isEmpty());
  }

  // Every stop of Tab on an event's subject choice shows the ring, at both widths: each
  // subject's line and Start.
  void keyboardFocusShowsOnTheSubjectChoice_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("400x800") << QSize(400, 800);
    QTest::newRow("1280x720") << QSize(1280, 720);
  }
  void keyboardFocusShowsOnTheSubjectChoice() {
    QFETCH(QSize, size);
    RouteRecorder routes({"/exam-page"});
    Root root(size);
    auto* page = new SelectEventCoursePage(makeEvent({.id = 5001, .subjects = 2}));
    root.nav->push(page);
    // The lines are made from the event that was passed in, so nothing has to load first and only
    // the window's activation is waited for.
    root.nav->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root.nav.get()));
    QCOMPARE(unringedTabStops(root.nav.get()), QStringList());
    const QString fault = focusRingFault(page->checklist()->line(2));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void tutorEventStartsAShuffledTimedExam() {
    RouteRecorder routes({"/exam-page"});
    Root root;
    auto* page = new SelectEventCoursePage(makeEvent({.id = 5002, .duration = 60, .subjects = 3}));
    root.nav->push(page);
    tick(page, 1);  // MATHEMATICS, count 0: the whole session
    tick(page, 0);  // ENGLISH, count 5: the first five
    tick(page, 3);  // CHEMISTRY, no count: the whole session
    // The name is that of the recorder's page, so reaching it means that the questions were read
    // and the exam handed over.
    QVERIFY(pressStart(page, root.nav.get(), "Stub:/exam-page"));
    const std::shared_ptr<Exam> exam = routes.lastExam();
    QCOMPARE(exam->duration, 60);
    QCOMPARE(exam->timeRemaining, 3600);
    QCOMPARE(exam->mode, QString("exam"));
    QVERIFY(exam->examProperty.useTimer);
    QCOMPARE(exam->reference, QString("event-event-mock-5002"));
    QCOMPARE(exam->examType, QString("event-mock"));
    QCOMPARE(exam->event_id, std::optional<int>(5002));
    QCOMPARE(exam->username, QString("Ada Obi"));
    QCOMPARE(exam->exam_courses.size(), std::size_t(3));
    // The subjects stand in the order in which they were ticked and not in the event's order,
    // which would put ENGLISH first.
    QCOMPARE(exam->exam_courses[0]->course.course_code, QString("MATHEMATICS"));
    QCOMPARE(exam->exam_courses[1]->course.course_code, QString("ENGLISH"));

    const std::vector<int> maths = fileOrder("main", 201), english = fileOrder("main", 101),
                           chemistry = fileOrder("main", 401);
    // A count of 0, or none, must be replaced by the real number of questions, as the exam's total
    // is built on it.
    QCOMPARE(exam->exam_courses[0]->num_of_questions, int(maths.size()));
    QCOMPARE(exam->exam_courses[1]->num_of_questions, 5);
    QCOMPARE(exam->exam_courses[2]->num_of_questions, int(chemistry.size()));
    // The same questions, in another order (two sessions of 20 both left as they were: 2 in 10^36).
    bool reordered = false;
    // For ENGLISH the expected questions are the first five of the file, so the shuffling has to
    // come after the cut. Shuffled first, the five would be drawn from the whole session.
    const std::pair<int, std::vector<int>> expected[] = {
        {0, maths}, {1, std::vector<int>(english.begin(), english.begin() + 5)}, {2, chemistry}};
    for (const auto& [index, ids] : expected) {
      std::vector<int> shown = shownOrder(*exam->exam_courses[std::size_t(index)]);
      // One subject in a new order is enough. ENGLISH alone would prove little, as five questions
      // keep their order once in 120 shuffles.
      if (shown != ids) reordered = true;
      // Both sides are sorted so that the comparison asks only whether the same questions are
      // there, none lost and none twice.
      std::sort(shown.begin(), shown.end());
      std::vector<int> sorted = ids;
      std::sort(sorted.begin(), sorted.end());
      QCOMPARE(shown, sorted);
      // Each question needs its own activity record, and the two lists must stay equally long.
      QCOMPARE(exam->exam_courses[std::size_t(index)]->questionActivities->size(), ids.size());
    }
    QVERIFY(reordered);
  }

  void challengeReadsTheMainFolderAndCarriesIt() {
    RouteRecorder routes({"/exam-page"});
    Root root;
    // Session 201 exists in the main folder only.
    auto* page =
        new SelectChallengeCoursesPage(makeEvent({.id = 5003, .subjects = 1, .contentType = "\"literature\""}));
    root.nav->push(page);
    tick(page, 1);
    QVERIFY(pressStart(page, root.nav.get(), "Stub:/exam-page"));
    const std::shared_ptr<Exam> exam = routes.lastExam();
    QCOMPARE(exam->contentType, QString("main"));
    QCOMPARE(exam->examType, QString("challenge"));
    QCOMPARE(exam->reference, QString("event-challenge-5003"));
    QCOMPARE(exam->exam_courses[0]->num_of_questions, int(fileOrder("main", 201).size()));
  }

  void resumedChallengeKeepsItsEventReferenceAndFolder() {
    RouteRecorder routes({"/exam-page"});
    Root root;
    auto* page =
        new SelectChallengeCoursesPage(makeEvent({.id = 5005, .subjects = 1, .contentType = "\"literature\""}));
    root.nav->push(page);
    tick(page, 1);
    QVERIFY(pressStart(page, root.nav.get(), "Stub:/exam-page"));
    const std::shared_ptr<Exam> exam = routes.lastExam();
    // Saved and read back as after a restart. The exam from the recorder is kept alongside to
    // compare with.
    PrefsHandler::saveExam(exam->cloneForSave());
    const ReloadedExam reload = reloadStoredExam();
    // Taken out before the checks, so that a failing one does not leave an unfinished exam behind.
    PrefsHandler::removeExam();
    QVERIFY2(reload.answered && reload.failure.isEmpty(), qPrintable(reload.failure));
    const ExamPtr resumed = reload.exam;
    QVERIFY(resumed);
    QCOMPARE(resumed->reference, QString("event-challenge-5005"));
    QCOMPARE(resumed->event_id, std::optional<int>(5005));
    QCOMPARE(resumed->contentType, QString("main"));
    // Its questions came back from the folder it was sat from.
    QVERIFY(resumed->exam_courses[0]->questions);
    // The session exists only in "main", so an equal number of questions also shows that the
    // folder survived the saving.
    QCOMPARE(resumed->exam_courses[0]->questions->size(), exam->exam_courses[0]->questions->size());
  }

  // From "Start" until the exam opens, the ticks cannot change: the questions are read for
  // the subjects ticked then, and the exam is made of them.
  void theTicksHoldWhileTheQuestionsAreRead() {
    RouteRecorder routes({"/exam-page"});
    ShownMessages messages;
    Root root;
    auto* page = new SelectEventCoursePage(makeEvent({.id = 5010, .subjects = 2}));
    root.nav->push(page);
    tick(page, 1);  // MATHEMATICS
    tick(page, 0);  // ENGLISH
    QVERIFY(page->checklist()->isEnabled());
    QSignalSpy failed(page, &EventCourseStartPage::startFailed);
    QTest::mouseClick(page->startButton(), Qt::LeftButton);
    // Checked right after the click, while no further events have run: the page must count as
    // starting from the press itself, or a quick second click could get through.
    QVERIFY(page->isStarting());
    QVERIFY(!page->checklist()->isEnabled());
    tick(page, 0);  // an untick that cannot be made meanwhile
    // Asks the selection and not the display, since the exam is built from the selection.
    QCOMPARE(int(page->selections().selections().size()), 2);
    const QString fault = examOpened(routes, failed, messages);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(routes.opened, QStringList{"/exam-page"});
    QCOMPARE(routes.lastExam()->exam_courses.size(), std::size_t(2));
    QCOMPARE(routes.lastExam()->exam_courses[1]->course.course_code, QString("ENGLISH"));
  }

  void anUnfinishedExamIsNotDiscardedWithoutAsking_data() {
    QTest::addColumn<bool>("discard");
    QTest::newRow("No keeps it") << false;
    QTest::newRow("Yes starts the event") << true;
  }
  void anUnfinishedExamIsNotDiscardedWithoutAsking() {
    QFETCH(bool, discard);
    // Written before Start is pressed, as this is what makes the page ask. An exam without
    // subjects is enough.
    PrefsHandler::saveExam(Exam(30, {}, "Ada").cloneForSave());
    RouteRecorder routes({"/exam-page"});
    ShownMessages messages;
    Root root;
    auto* page = new SelectEventCoursePage(makeEvent({.id = 5006, .subjects = 1}));
    root.nav->push(page);
    tick(page, 1);
    QSignalSpy failed(page, &EventCourseStartPage::startFailed);
    QTest::mouseClick(page->startButton(), Qt::LeftButton);
    ConfirmDialog* dialog = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((dialog =
                                  [] {
                                    for (QWidget* w : QApplication::topLevelWidgets())
                                      if (auto* d = qobject_cast<ConfirmDialog*>(w); d && d->isVisible()) return d;
                                    // The cast gives both returns the same type, which a lambda
                                    // without a stated return type requires.
                                    return static_cast<ConfirmDialog*>(nullptr);
                                  }()) != nullptr,
                             kWaitMs);
    // The page is still starting while the question is open, so the button stays busy and the
    // start cannot be set off twice.
    QVERIFY(page->startButton()->isLoading());
    QTest::mouseClick(discard ? dialog->okButton() : dialog->cancelButton(), Qt::LeftButton);
    if (discard) {
      const QString fault = examOpened(routes, failed, messages);
      QVERIFY2(fault.isEmpty(), qPrintable(fault));
      QCOMPARE(routes.opened, QStringList{"/exam-page"});
    } else {
      // After a No the page must be usable again, with nothing opened and the old exam still in
      // place.
      QTRY_VERIFY_WITH_TIMEOUT(!page->isStarting(), kWaitMs);
      QVERIFY(!page->startButton()->isLoading());
      QVERIFY(routes.opened.isEmpty());
      QVERIFY(PrefsHandler::hasPendingExam());
    }
    // Reached only when the checks above hold; after a failure, init removes the exam before the
    // next test.
    PrefsHandler::removeExam();
  }

  void unreadableQuestionsEndTheWait_data() {
    QTest::addColumn<bool>("challenge");
    QTest::newRow("tutor event") << false;
    QTest::newRow("challenge") << true;
  }
  void unreadableQuestionsEndTheWait() {
    QFETCH(bool, challenge);
    RouteRecorder routes({"/exam-page"});
    ShownMessages messages;
    Root root;
    const auto e =
        makeEvent({.id = 5004, .subjects = 1, .courses = eventCourseJson(9, 999, 2, "MATHEMATICS", "Mathematics")});
    // One branch is cast to the base class because two unrelated page pointers have no common type
    // for the conditional; the other then converts by itself.
    EventCourseStartPage* page = challenge ? static_cast<EventCourseStartPage*>(new SelectChallengeCoursesPage(e))
                                           : new SelectEventCoursePage(e);
    root.nav->push(page);
    tick(page, 0);
    QSignalSpy failed(page, &EventCourseStartPage::startFailed);
    QTest::mouseClick(page->startButton(), Qt::LeftButton);
    // The failure may already have been signalled during the click. The count is looked at first
    // because wait notices only signals that come after it is called.
    QVERIFY(failed.count() == 1 || failed.wait(kWaitMs));
    QVERIFY(!page->isStarting());
    QVERIFY(!page->startButton()->isLoading());
    QCOMPARE(messages.texts.size(), 1);
    // Only the beginning is fixed, as the rest is the reason given by the reader.
    QVERIFY2(messages.texts[0].startsWith("The questions could not be loaded: "), qPrintable(messages.texts[0]));
    QVERIFY(routes.opened.isEmpty());
    QCOMPARE(root.nav->currentPage(), page);
  }

  // Sits the event through the real exam page: the result follows "show_result", is stored
  // under the event's reference, and a second sitting is refused before it starts.
  void submissionFollowsShowResultAndASecondSittingIsRefused_data() {
    QTest::addColumn<bool>("challenge");
    QTest::addColumn<bool>("showResult");
    QTest::newRow("tutor event, result hidden") << false << false;
    QTest::newRow("tutor event, result shown") << false << true;
    QTest::newRow("challenge, result shown") << true << true;
  }
  void submissionFollowsShowResultAndASecondSittingIsRefused() {
    QFETCH(bool, challenge);
    QFETCH(bool, showResult);
    // Each row gets an id of its own, counted up from 5101. Results are stored under a reference
    // made from the id, so with a shared one the second tutor event would be refused as already
    // attempted.
    static int nextId = 5100;
    const int id = ++nextId;
    // The old routes are cleared before the real ones are registered, so that no recorder from an
    // earlier test answers for the exam page.
    RouteGenerator::clearPagesForTests();
    registerExamUiRoutes();
    registerEventsRoutes();
    ShownMessages messages;
    Root root;
    const auto e = makeEvent({.id = id, .subjects = 1, .showResult = showResult ? "true" : "false"});
    const QString route = challenge ? "select-challenge-courses" : "/select-event-courses";
    // Opened by its route name, so the registered page is built just as it is in the program, and
    // the cast below checks that it is a subject choice.
    root.nav->pushNamed(route, e);
    auto* page = qobject_cast<EventCourseStartPage*>(root.nav->currentPage());
    QVERIFY(page);
    tick(page, 0);
    QVERIFY(pressStart(page, root.nav.get(), "ExamPage"));
    auto* examPage = qobject_cast<ExamPage*>(root.nav->currentPage());
    QVERIFY(examPage);
    QVERIFY(examPage->hasClock());
    const QString reference = examPage->exam()->reference;
    QCOMPARE(reference, QString("event-%1-%2").arg(challenge ? "challenge" : "event-mock").arg(id));

    examPage->submitNow();
    // With the result shown, the exam page stays and turns to review. With it hidden, the page
    // gives way to a plain notice of completion.
    if (showResult) {
      QCOMPARE(examPage->state(), ExamPage::State::Reviewing);
      QVERIFY(examPage->resultDialog());
    } else {
      QCOMPARE(root.topName(), QString("EventExamCompletedMessage"));
    }
    std::optional<ExamResult> stored;
    // The result is stored in the background, so the test asks until it is there. The assignment
    // inside the condition keeps the last answer for the checks below.
    QTRY_VERIFY_WITH_TIMEOUT((stored = ExamResultDb().fetchByReference(reference).result()).has_value(), kWaitMs);
    QCOMPARE(stored->event_id, std::optional<int>(id));
    // The flag is stored with the result, so that later screens can keep a hidden result hidden.
    QCOMPARE(stored->show_result, showResult);
    // The result dialog would otherwise lie over the second sitting and take its clicks.
    closeDialogs();

    // Again: refused before anything loads, the stored result left as it was.
    root.nav->pushNamed(route, e);
    page = qobject_cast<EventCourseStartPage*>(root.nav->currentPage());
    QVERIFY(page);
    tick(page, 0);
    // The empty name makes pressStart wait for the page to give up. It returns false if an exam
    // page opens after all.
    QVERIFY(pressStart(page, root.nav.get(), QString()));
    QCOMPARE(messages.texts.last(), QString("You have already attempted this test"));
    QCOMPARE(root.nav->currentPage(), page);
    QVERIFY(!page->startButton()->isLoading());
    // Takes the real pages out again, so that they do not stay registered for the tests that
    // follow.
    RouteGenerator::clearPagesForTests();
  }
};

WF_REGISTER_TEST(EventExamStartTest)
#include "event_exam_start_test.moc"
