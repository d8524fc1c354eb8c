/*
 * Drives the exam preparation page through its real widgets: the summary of the chosen subjects,
 * the option controls and the step from Start to an exam page. Each test makes an ExamPrepareDto,
 * pushes the page over a stub route in its own Root, and compares what the widgets show with what
 * reached the dto's controller. The dto is shared with the page, so a test keeps its own pointer
 * and reads the edits back through it. Tests that press Start make a RouteRecorder before the page
 * and read the built exam from it. The current user and the stored exam belong to the whole
 * process, so they are cleared between tests.
 */
#include "components/brand_buttons.h"
#include "components/brand_switch.h"
#include "components/outlined_dropdown_button.h"
#include "components/outlined_text_field.h"
#include "dialogs/message_dialog.h"
#include "dto/app_global_provider.h"
#include "exam_entry_fixture.h"
#include "focus_ring_check.h"
#include "pages/prepare_exam/exam_summary_table.h"
#include "pages/prepare_exam/prepare_exam_component.h"
#include "pages/prepare_exam/prepare_exam_page.h"
#include "pages/prepare_exam/select_duration.h"
#include "settle.h"
#include "test_registry.h"
#include "util/core/log.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {
// The controller's own username is left unset, so a test can tell a name that was typed or taken
// from the user from the dto's fallback "User".
std::shared_ptr<ExamPrepareDto> dtoOf(std::vector<ExamCoursePtr> subjects) {
  auto dto = std::make_shared<ExamPrepareDto>();
  dto->examCourses = std::move(subjects);
  dto->username = "User";
  dto->contentType = "main";
  // In minutes: 120 is shown by the timer as "2hrs 0min" and becomes 7200 seconds remaining in the
  // built exam.
  dto->controller->duration = 120;
  return dto;
}

// Finds the row by the item's number, not its text, because the texts are padded ("05" for 5). A
// failing QVERIFY returns from this helper alone: the test is marked as failed, but the caller
// goes on with its next line.
void chooseValue(OutlinedDropdownButton* dropdown, int value) {
  const int index = dropdown->comboBox()->findData(QVariant(value));
  // findData() gives -1 for a value that is not offered, and that must not reach chooseIndex().
  QVERIFY(index >= 0);
  chooseIndex(dropdown, index);
}

// The stub below gives the page something to stand on, so a test can tell a replaced page from a
// pushed one by the depth. Pending events are run before returning, so that layout and posted work
// are done before a test measures or clicks.
PrepareExamPage* open(Root& root, std::shared_ptr<ExamPrepareDto> dto) {
  root.nav->push(RouteRecorder::stub("SubjectPage"));
  auto* page = new PrepareExamPage(std::move(dto));
  root.nav->push(page);
  QCoreApplication::processEvents();
  return page;
}
}  // namespace

// Qt Test runs a slot once for each row its _data slot adds, with init() before every run. The
// object holds no state of its own: whatever a test needs it builds locally, so the tests do not
// depend on their order.
class PrepareExamPageTest : public QObject {
  Q_OBJECT
  // A fixed wait: an exam page that "No" must not open has opened by then.
  static constexpr int kStayMs = 100;
  // A fixed wait: an exam page that must not open has opened by then.
  static constexpr int kUnopenedMs = 200;
 private slots:
  // The provider is one shared instance, and a user left in it by another test class would change
  // the name the page starts with.
  void initTestCase() {
    openPrefs();
    AppGlobalProvider::instance().resetForTests();
  }
  // A stored exam makes Start ask a question first, so one left behind would stop the tests that
  // expect the exam page to open without a dialog.
  void init() { PrefsHandler::removeExam(); }

  void summaryTableListsTheSubjectsInTabOrder() {
    Root root(QSize(1280, 720));
    // The subjects are given as 2, 1, 3 so that a table sorted by id would fail. The last
    // argument, true, makes the session cell read "Random" although session 101 is set, and a
    // count of 0 is listed as it is, not as the number it later loads.
    PrepareExamPage* page = open(root, dtoOf({chosen(2, 202, 10), chosen(1, 101, 100, true), chosen(3, 301, 0)}));
    auto* table = page->findChild<ExamSummaryTable*>();
    QVERIFY(table);
    const QList<QStringList> expected{{"Subject", "Session", "Questions"},
                                      {"MATHEMATICS", "2022", "10"},
                                      {"ENGLISH", "Random", "100"},
                                      {"PHYSICS", "2021", "0"}};
    QCOMPARE(table->cellTexts(), expected);
  }

  // From 600 the options keep the width they need and the summary takes what is left beside
  // them; where that is too little for it (600-799) the summary stands above the options. At
  // every width the timer's drop-downs show their values whole and the options are not cut.
  void wideFormGivesTheOptionsTheirWidth_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("beside");
    QTest::newRow("600") << QSize(600, 800) << false;
    QTest::newRow("700") << QSize(700, 800) << false;
    QTest::newRow("1024") << QSize(1024, 720) << true;
    QTest::newRow("1280") << QSize(1280, 720) << true;
  }
  void wideFormGivesTheOptionsTheirWidth() {
    QFETCH(QSize, size);
    QFETCH(bool, beside);
    Root root(size);
    auto dto = dtoOf({chosen(1, 101, 5), chosen(2, 201, 5), chosen(3, 301, 5), chosen(4, 401, 5)});
    dto->controller->duration = 10 * 60 + 55;  // "10" and "55", the widest values
    PrepareExamPage* page = open(root, dto);
    QVERIFY(page->columns());
    // The arrangement is waited for before any position is read, since boxes measured in the
    // middle of a layout change would belong to neither form.
    QTRY_COMPARE_WITH_TIMEOUT(page->columns()->isSideBySide(), beside, kWaitMs);
    QCoreApplication::processEvents();
    QWidget* options = page->options();
    auto* table = page->findChild<ExamSummaryTable*>();
    // Both limits are needed: the first is the fixed least width of the column, the second what
    // the present contents ask for, and either may be the larger.
    QVERIFY(options->width() >= PrepareExamColumns::kOptionsLeast);
    QVERIFY(options->width() >= options->minimumSizeHint().width());
    // Both boxes are mapped to the page, because positions relative to different parents cannot be
    // compared.
    const QRect optionsBox(options->mapTo(page, QPoint(0, 0)), options->size());
    const QRect tableBox(table->mapTo(page, QPoint(0, 0)), table->size());
    // QRect::right() is the last pixel inside, left + width - 1: options at 0 and 400 wide end at
    // 399, so a table starting at 400 passes and one starting at 399 does not. bottom() works the
    // same way.
    if (beside) QVERIFY2(tableBox.left() > optionsBox.right(), "the summary is not beside the options");
    else QVERIFY2(tableBox.bottom() < optionsBox.top(), "the summary is not above the options");
    const SelectDuration* timer = options->findChild<SelectDuration*>();
    // A value that had to be shortened to fit would differ here from the item's full text.
    for (OutlinedDropdownButton* drop : {timer->hours(), timer->minutes()})
      QCOMPARE(drop->shownText(), drop->comboBox()->currentText());
  }

  // Every stop of Tab on the preparation shows the ring, at both widths: the learning modes
  // among the shared controls.
  void keyboardFocusShowsOnEveryControl_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("mode");
    // Makes four rows, from "400, exam" to "1280, study", so each mode button is checked in the
    // narrow and in the wide form.
    for (const QSize size : {QSize(400, 800), QSize(1280, 720)})
      for (const char* mode : {"exam", "study"}) QTest::addRow("%d, %s", size.width(), mode) << size << mode;
  }
  void keyboardFocusShowsOnEveryControl() {
    QFETCH(QSize, size);
    QFETCH(QString, mode);
    Root root(size);
    PrepareExamPage* page = open(root, dtoOf({chosen(1, 101, 5)}));
    QVERIFY(page->options());
    // Qt gives keyboard focus only within the active window, so without this no control could show
    // its ring.
    root.nav->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root.nav.get()));
    QCOMPARE(unringedTabStops(root.nav.get()), QStringList());
    // The mode button is also checked by itself: an empty list from the Tab round does not prove
    // that the round stopped on it.
    const QString fault = focusRingFault(page->options()->modeChoice(mode));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void optionsEditTheController() {
    Root root(QSize(400, 800));
    auto dto = dtoOf({chosen(1, 101, 5)});
    PrepareExamPage* page = open(root, dto);
    PrepareExamComponent* options = page->options();
    QVERIFY(options);
    QCOMPARE(options->timerText()->text(), QString("2hrs 0min"));
    QVERIFY(options->timerSection()->isVisible());
    QTest::mouseClick(options->shuffleSwitch(), Qt::LeftButton);
    QVERIFY(dto->controller->shuffle);
    QTest::mouseClick(static_cast<QPushButton*>(options->modeChoice("study")), Qt::LeftButton);
    QCOMPARE(dto->controller->mode, QString("study"));
    QVERIFY(!options->timerSection()->isVisible());
    QCOMPARE(dto->controller->duration, 120);  // kept while hidden
    // The values survive the change to the wide form.
    root.resize(QSize(1280, 720));
    // Crossing to the wide form builds a new options component, so the wait is for a different
    // pointer. The old one is only compared from here on and must not be dereferenced; the values
    // are read from the new component, which takes them from the controller.
    QTRY_VERIFY_WITH_TIMEOUT(page->options() && page->options() != options, kWaitMs);
    QVERIFY(page->options()->shuffleSwitch()->value());
    QVERIFY(!page->options()->timerSection()->isVisible());
  }

  void timerChoices_data() {
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shownHours");
    QTest::addColumn<QString>("shownMinutes");
    // 1 * 60 + 60 = 120: the sixty minutes carry into the hours, so the drop-downs end on 02 and
    // 00 and not on the values that were chosen.
    QTest::newRow("1 h and 60 min") << 1 << 60 << 120 << "2hrs 0min"
                                    << "02"
                                    << "00";
    // 10 * 60 + 60 = 660 is cut to 600, while 655 below is kept. The cap meets the carry into an
    // eleventh hour, not every total above 600.
    QTest::newRow("10 h and 60 min is capped") << 10 << 60 << 600 << "10hrs 0min"
                                               << "10"
                                               << "00";
    QTest::newRow("10 h") << 10 << 0 << 600 << "10hrs 0min"
                          << "10"
                          << "00";
    QTest::newRow("10 h 5 min is kept") << 10 << 5 << 605 << "10hrs 5mins"
                                        << "10"
                                        << "05";
    QTest::newRow("10 h 55 min is kept") << 10 << 55 << 655 << "10hrs 55mins"
                                         << "10"
                                         << "55";
    QTest::newRow("1 h 5 min") << 1 << 5 << 65 << "1hr 5mins"
                               << "01"
                               << "05";
    // The picker accepts a total of 0; refusing it is left to Start, and only in exam mode.
    QTest::newRow("nothing") << 0 << 0 << 0 << "0hr 0min"
                             << "00"
                             << "00";
  }
  void timerChoices() {
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, duration);
    QFETCH(QString, text);
    QFETCH(QString, shownHours);
    QFETCH(QString, shownMinutes);
    Root root(QSize(1280, 720));
    auto dto = dtoOf({chosen(1, 101, 5)});
    PrepareExamPage* page = open(root, dto);
    SelectDuration* picker = page->options()->durationPicker();
    // Hours go first because of the carry. The page opens at 2 h 0 min, so choosing 60 minutes
    // first would move it to 3 h, and choosing 1 h after that would end at 60 minutes instead of
    // 120.
    chooseValue(picker->hours(), hours);
    chooseValue(picker->minutes(), minutes);
    QCOMPARE(dto->controller->duration, duration);
    QCOMPARE(page->options()->timerText()->text(), text);
    QCOMPARE(picker->hours()->comboBox()->currentText(), shownHours);
    QCOMPARE(picker->minutes()->comboBox()->currentText(), shownMinutes);
  }

  // A null "typed" means the field is left alone. The test asks isNull() and not isEmpty(), so
  // that the row that clears the field still goes through the edit.
  void nameStartsFromTheControllerOrTheUser_data() {
    QTest::addColumn<bool>("withUser");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("never set") << false << QString() << "User";
    QTest::newRow("user's username") << true << QString() << "adaobi";
    QTest::newRow("typed") << false << "Chidi"
                           << "Chidi";
    QTest::newRow("cleared") << true << ""
                             << "";
  }
  void nameStartsFromTheControllerOrTheUser() {
    QFETCH(bool, withUser);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    if (withUser) AppGlobalProvider::instance().setUser(User("Ada Obi", "0803", "adaobi"));
    Root root(QSize(1280, 720));
    auto dto = dtoOf({chosen(1, 101, 5)});
    PrepareExamPage* page = open(root, dto);
    // Dropped as soon as the page is open: the checks below return early when they fail and would
    // leave the user to later tests. It also shows that the page took the name when it opened.
    AppGlobalProvider::instance().resetForTests();
    OutlinedTextField* name = page->options()->nameField();
    // Without a user the field stays blank, and "User" appears only as the fallback from
    // usernameOrDefault().
    QCOMPARE(name->text(), withUser ? QString("adaobi") : QString());
    if (!typed.isNull()) {
      auto* edit = name->findChild<QLineEdit*>();
      edit->selectAll();
      edit->del();
      QTest::keyClicks(edit, typed);
    }
    QCOMPARE(dto->controller->usernameOrDefault(), expected);
  }

  void startBuildsThePreparedExamAndReplacesThePage() {
    RouteRecorder routes;
    Root root(QSize(1280, 720));
    auto dto = dtoOf({chosen(1, 101, 0), chosen(2, 201, 5)});
    dto->controller->shuffle = true;
    dto->controller->username = "Chidi";
    // A QPointer, since the page is replaced during the test and a plain pointer could be left
    // dangling.
    QPointer<PrepareExamPage> page = open(root, dto);
    const int depth = root.nav->depth();
    QPointer<BrandElevatedButton> button = page->startButton();
    {
      PoolHold hold;  // the questions cannot load until released; no events are run meanwhile
      WF_VERIFY_POOL_HELD(hold);
      button->click();
      QVERIFY(page->isStarting());
      QVERIFY(button->isLoading());
      button->click();  // a second press starts nothing more
      // Goes round the button, so the page itself has to turn away a second start, not just its
      // loading button.
      page->startExam();
      QVERIFY(!routes.exam);
    }
    // The hold has to be gone before this wait: the load runs on the held pool and could not
    // finish while the block is open.
    QTRY_VERIFY_WITH_TIMEOUT(routes.exam != nullptr, kWaitMs);
    QCoreApplication::processEvents();
    QCOMPARE(routes.examPages, 1);
    QCOMPARE(root.nav->depth(), depth);  // replaced, not pushed
    QCOMPARE(root.topName(), QString("FakeExamPage"));
    const Exam& exam = *routes.exam;
    QCOMPARE(exam.duration, 120);
    // 120 minutes * 60 = 7200 seconds.
    QCOMPARE(exam.timeRemaining, 7200);
    QCOMPARE(exam.mode, QString("exam"));
    QCOMPARE(exam.username, QString("Chidi"));
    QCOMPARE(exam.contentType, QString("main"));
    QVERIFY(exam.shuffle);
    QCOMPARE(exam.exam_courses.size(), std::size_t(2));
    QCOMPARE(exam.exam_courses[0]->num_of_questions, 20);  // 0 loads them all
    QCOMPARE(int(exam.exam_courses[0]->questions->size()), 20);
    QCOMPARE(exam.exam_courses[1]->num_of_questions, 5);
    // Shuffled, but only the session's first five; every question has its activity.
    QSet<int> firstFive, got;
    // The expected ids are read from the content in file order. They are compared as sets, because
    // shuffling may change the order of the five but not which five they are.
    const auto file = FileReaderJson("main").listQuestions(201).result();
    for (int i = 0; i < 5; ++i) firstFive << file[std::size_t(i)].id;
    for (const Question& q : *exam.exam_courses[1]->questions) {
      got << q.id;
      QVERIFY(exam.exam_courses[1]->questionActivities->contains(q.id));
    }
    QCOMPARE(got, firstFive);
  }

  // From "Start" until the questions arrive the options cannot change: the exam is made of
  // the ones shown at "Start". A clock set to 0 minutes meanwhile would submit the exam,
  // unanswered, the moment it opens.
  void theOptionsHoldWhileTheQuestionsAreRead() {
    RouteRecorder routes;
    Root root(QSize(1280, 720));
    auto dto = dtoOf({chosen(1, 101, 3)});
    dto->controller->duration = 60;
    dto->controller->username = "Chidi";
    QPointer<PrepareExamPage> page = open(root, dto);
    PrepareExamComponent* options = page->options();
    QComboBox* hours = options->durationPicker()->hours()->comboBox();
    QLineEdit* name = options->nameField()->findChild<QLineEdit*>();
    // What is tried below does change the options while they can be changed.
    QTest::keyClick(hours, Qt::Key_Up);
    // Up moves from 1 hour to the row before it, 0 hours, and Down returns to 60 minutes. This
    // proves that the same key pressed later would have had an effect.
    QCOMPARE(dto->controller->duration, 0);
    QTest::keyClick(hours, Qt::Key_Down);
    QCOMPARE(dto->controller->duration, 60);
    {
      // The questions cannot load until released; no events are run meanwhile, and nothing
      // is pressed that paints at once (painting waits on the pool).
      PoolHold hold;
      WF_VERIFY_POOL_HELD(hold);
      page->startButton()->click();
      QVERIFY(page->isStarting());
      QVERIFY(!options->isEnabled());
      // Each of these four would show in the built exam if it were taken: 0 minutes, shuffle on,
      // study mode and a longer name. The checks after the load expect the values from before
      // Start.
      QTest::keyClick(hours, Qt::Key_Up);
      options->shuffleSwitch()->click();
      static_cast<QPushButton*>(options->modeChoice("study"))->click();
      QTest::keyClicks(name, "Ngozi");
      QVERIFY(!routes.exam);
    }
    QTRY_VERIFY_WITH_TIMEOUT(routes.exam != nullptr, kWaitMs);
    QCOMPARE(routes.exam->mode, QString("exam"));
    QCOMPARE(routes.exam->duration, 60);
    QCOMPARE(routes.exam->timeRemaining, 3600);
    QVERIFY(!routes.exam->shuffle);
    QCOMPARE(routes.exam->username, QString("Chidi"));
  }

  void studyModeNeedsNoTimer() {
    RouteRecorder routes;
    Root root(QSize(1280, 720));
    auto dto = dtoOf({chosen(1, 101, 3)});
    // The same 0 minutes that exam mode refuses; only the mode set on the next line lets the start
    // go through.
    dto->controller->duration = 0;
    dto->controller->mode = "study";
    PrepareExamPage* page = open(root, dto);
    page->startExam();
    QTRY_VERIFY_WITH_TIMEOUT(routes.exam != nullptr, kWaitMs);
    QCOMPARE(routes.exam->mode, QString("study"));
  }

  void zeroMinutesInExamModeIsRefused() {
    RouteRecorder routes;
    Root root(QSize(1280, 720));
    auto dto = dtoOf({chosen(1, 101, 3)});
    dto->controller->duration = 0;
    PrepareExamPage* page = open(root, dto);
    // Made before the click, because the message is found through the log line that the snack bar
    // writes.
    LogCapture log;
    QTest::mouseClick(page->startButton(), Qt::LeftButton);
    QVERIFY(log.contains("SnackBar Message: " + PrepareExamPage::kZeroDurationMessage));
    QVERIFY(!page->isStarting());
    // An exam page that stays away cannot be polled for, so the test waits a fixed time before it
    // looks.
    QTest::qWait(kUnopenedMs);
    QVERIFY(!routes.exam);
  }

  void failedLoadSaysSoAndAllowsAnotherTry() {
    RouteRecorder routes;
    Root root(QSize(400, 800));
    auto dto = dtoOf({chosen(1, 101, 3)});
    // No session with this id can be loaded, so the start passes the checks on the options and
    // fails while the questions are read.
    dto->examCourses.front()->course_session->id = 99999;
    PrepareExamPage* page = open(root, dto);
    // Connected before the start, or the signal could be missed. The first front() below is the
    // first emission, the second its first argument, the message.
    QSignalSpy failed(page, &PrepareExamPage::startFailed);
    LogCapture log;
    page->startExam();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
    QVERIFY(failed.front().front().toString().startsWith("The questions could not be loaded: "));
    QVERIFY(log.contains("SnackBar Message: The questions could not be loaded: "));
    // A failed load has to undo both the page's starting state and the button's loading state,
    // since either would block another try.
    QVERIFY(!page->isStarting());
    QVERIFY(!page->startButton()->isLoading());
    QVERIFY(!routes.exam);
    QCOMPARE(root.topName(), QString("PrepareExamPage"));
  }

  void aStoredExamIsNotDiscardedWithoutAsking() {
    RouteRecorder routes;
    Root root(QSize(1280, 720));
    // Not a real exam, but enough for the page to count something as pending and to ask.
    PrefsHandler::saveExamJson(Json::object({{"stored", true}}));
    PrepareExamPage* page = open(root, dtoOf({chosen(1, 101, 3)}));
    page->startExam();
    // Looked up with no wait: the dialog is already there when startExam() returns, and
    // startExam() does not block until it is answered.
    auto* dialog = root.nav->findChild<ConfirmDialog*>();
    QVERIFY(dialog);
    QVERIFY(dialog->messageLabel()->text().contains("You have a pending exam."));
    QVERIFY(!page->isStarting());
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);  // "No": stay, keep it
    QTest::qWait(kStayMs);
    QVERIFY(!routes.exam);
    QVERIFY(PrefsHandler::hasPendingExam());
    page->startExam();
    QTRY_VERIFY_WITH_TIMEOUT(root.nav->findChildren<ConfirmDialog*>().size() >= 1, kWaitMs);
    ConfirmDialog* again = nullptr;
    // The dialog answered with "No" may still be among the children, so the visible one is taken
    // and not simply the first.
    for (ConfirmDialog* d : root.nav->findChildren<ConfirmDialog*>())
      if (d->isVisible()) again = d;
    QVERIFY(again);
    QTest::mouseClick(again->okButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(routes.exam != nullptr, kWaitMs);
  }
};

// The .moc include has to come after the class: the class has Q_OBJECT in a .cpp, so its generated
// code is compiled here and needs the full definition.
WF_REGISTER_TEST(PrepareExamPageTest)
#include "prepare_exam_page_test.moc"
