// A mock exam through the real pages on the sample bank, one step after another: choosing the
// subjects, preparing, sitting and submitting, the result and its details, printing, the streak,
// the saved result, its review, its upload to a stand-in web service and its deletion. The
// stored rows are read back after each step.
#include "test_registry.h"

#include "actions/network/upload_exam_result.h"
#include "app_road.h"
#include "components/brand_buttons.h"
#include "components/outlined_dropdown_button.h"
#include "components/outlined_text_field.h"
#include "components/status_blocks.h"
#include "database/exam_course_result_db.h"
#include "database/exam_result_db.h"
#include "database/question_attempt_db.h"
#include "database/streak_db.h"
#include "db_fixture.h"
#include "dialogs/exam/show_result_dialog.h"
#include "dialogs/message_dialog.h"
#include "dto/app_global_provider.h"
#include "entry/page_routes.h"
#include "fake_web_service.h"
#include "find_visible.h"
#include "fragments/exam/exam_course_page.h"
#include "fragments/exam/question_display.h"
#include "pages/exam/exam_page.h"
#include "pages/prepare_exam/prepare_exam_component.h"
#include "pages/prepare_exam/prepare_exam_page.h"
#include "pages/prepare_exam/select_duration.h"
#include "pages/result_details/subject_result_detail_page.h"
#include "pages/results/exam_preview_page.h"
#include "pages/results/list_saved_results_page.h"
#include "pages/select_exam_course/select_exam_course_page.h"
#include "pages/select_exam_course/select_exam_course_row.h"
#include "settle.h"
#include "support/file_reader/file_reader_json.h"
#include "support/prefs/prefs_handler.h"
#include "support/printer_support/print_preview_dialogue.h"
#include "support/responsive/platform_list.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "util/core/clock.h"
#include "util/core/platform_channels.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

using namespace wf;

namespace {

using test::await;
using test::findVisible;
using test::kWaitMs;

// These ids must match the sample bank, since rows, exam subjects and stored results are all
// compared with them. Neither may be 1, the subject that comes ticked and is unticked at the
// start.
const int kMaths = 2;
const int kPhysics = 3;
const QString kCandidate = QStringLiteral("Ada Obi");

// Builds every item of the page's lazy lists now. The lookups that follow can only return widgets
// that already exist, so this has to run before them.
void buildLazyItems(QWidget* page) {
  for (LazyItemView* view : page->findChildren<LazyItemView*>()) view->buildAll();
}

// Looks the row up afresh on each call and gives null when no row has the id. The callers use the
// result at once, so the id must be one the page lists.
SelectExamCourseRow* rowOf(SelectExamCoursePage* page, int courseId) {
  buildLazyItems(page);
  for (SelectExamCourseRow* row : page->rows())
    if (row->course().id == courseId) return row;
  return nullptr;
}

// Chooses as a user would. QComboBox sends activated only for a user's choice, not for
// setCurrentIndex, so the signal is sent by hand for whatever listens to it. A failed check leaves
// only this helper: the test is marked as failed, but its caller runs on.
void chooseText(OutlinedDropdownButton* dropdown, const QString& text) {
  QVERIFY(dropdown);
  const int index = dropdown->comboBox()->findText(text);
  QVERIFY2(index >= 0, qPrintable("no choice " + text));
  dropdown->comboBox()->setCurrentIndex(index);
  emit dropdown->comboBox()->activated(index);
}

// The same choice made by the item's stored data instead of its text: 5 finds the entry whose data
// is 5, however it is labelled.
void chooseValue(OutlinedDropdownButton* dropdown, int value) {
  QVERIFY(dropdown);
  const int index = dropdown->comboBox()->findData(QVariant(value));
  QVERIFY(index >= 0);
  dropdown->comboBox()->setCurrentIndex(index);
  emit dropdown->comboBox()->activated(index);
}

// Turns an option letter into the key that picks it, by its distance from 'A': "C" is 2 past 'A'
// and gives Qt::Key_C. The letter must be a non-empty capital.
Qt::Key keyOf(const QString& letter) { return Qt::Key(Qt::Key_A + (letter.at(0).unicode() - 'A')); }

// A letter that is sure to be wrong: "A" gives "B", and anything else gives "A". It relies on the
// question offering both A and B.
QString otherThan(const QString& letter) { return letter == "A" ? QStringLiteral("B") : QStringLiteral("A"); }

// Reads the title from the bank itself, so the printed text is checked against the data and not
// against a copy kept here. A course without a title gives the word "null", an unknown id an empty
// string.
QString courseTitle(int courseId) {
  for (const Course& c : FileReaderJson("main").listCourses().result())
    if (c.id == courseId) return c.course_title.value_or("null");
  return {};
}

// Needs the pdftotext program on the path. "-" sends the text to standard output, and -layout
// keeps what is printed side by side on one line, which the check of the total depends on. If the
// program cannot start, the text is empty and the search for the candidate's name fails.
QString pdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {"-layout", path, "-"});
  p.waitForFinished(kWaitMs);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// The whole road is one test function because each step starts from what the step before left on
// screen and in the database. A failed check in that function ends the road there. The members
// hold what the callbacks given to the road collect while it runs.
class MockExamRoadTest : public QObject {
  Q_OBJECT

  std::optional<test::AppRoad> road_;
  // Borrowed from road_, so it is valid only between initTestCase and cleanupTestCase.
  Navigator* nav_ = nullptr;
  // Texts of the messages the program showed, in order. The list is emptied before the upload so
  // that only newer messages count there.
  QStringList messages_;
  // Arguments of each print call, in order. The path of the PDF is read from the first one.
  QList<Json> printCalls_;

  // Asked again after each navigation. The casts of its result are how the test tells which page
  // has opened.
  QWidget* top() const { return nav_->currentPage(); }

  // Follows the selected tab, so it must be asked again after a change of subject and not kept.
  ExamCoursePage* subjectPage(ExamPage* page) const { return page->coursePage(); }

  // Clicks an option of the question now on screen, so the right question must be showing first.
  // If no option has the letter, the test is marked as failed and nothing is clicked.
  void clickOption(ExamPage* page, const QString& letter) {
    DisplayOption* target = nullptr;
    for (DisplayOption* option : subjectPage(page)->optionsView()->options())
      if (option->letter() == letter) target = option;
    QVERIFY2(target, qPrintable("no option " + letter));
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(10, 10));
    QCoreApplication::processEvents();
  }

  // Reads the answer from the exam's own data and not from the screen. The index counts from zero,
  // so 0 is "Question 1". A question never touched and one with no answer recorded both give
  // nullopt.
  static std::optional<QString> attemptOf(const ExamCourse& subject, int question) {
    const QuestionActivity* a = subject.questionAttemptHandler.getActivity((*subject.questions)[size_t(question)]);
    return a ? a->attempt : std::nullopt;
  }

 private slots:
  void initTestCase() {
    AppGlobalProvider::instance().resetForTests();
    road_.emplace([this](QObject*, const QString& text, Helpers::MessageStyle) { messages_ << text; },
                  [this](const QString& channel, const QString& method, const Json& args) {
                    // Other platform calls are not recorded, so the size of the list is the number
                    // of prints.
                    if (channel == QString(WF_CHANNEL_PRINTING) && method == QString(WF_METHOD_PRINT_PDF))
                      printCalls_ << args;
                  });
    nav_ = road_->nav();
  }

  void cleanupTestCase() {
    // Cleared first, because the navigator it points to belongs to the road that the next line
    // destroys.
    nav_ = nullptr;
    road_.reset();
  }

  void fromChoosingSubjectsToDeletingTheSavedResult() {
    // The road needs an empty store: later it expects exactly one saved result, and none after the
    // deletion.
    QVERIFY(await(ExamResultDb().fetchAll()).empty());

    // ---- Choosing the subjects ----
    nav_->pushNamed("/select-exam-course-page", QString("main"));
    auto* select = qobject_cast<SelectExamCoursePage*>(top());
    QVERIFY(select);
    QTRY_VERIFY_WITH_TIMEOUT(!select->isLoading(), kWaitMs);
    // The wait matters because a click on a header toggles the row. Clicked before the first tick
    // arrived, subject 1 would become selected instead of cleared.
    QTRY_VERIFY_WITH_TIMEOUT(select->selection().contains(1), kWaitMs);  // the first subject comes ticked
    QTest::mouseClick(rowOf(select, 1)->header(), Qt::LeftButton);       // untick it
    // Mathematics is ticked before Physics on purpose: the exam's subjects, its tabs and the
    // stored rows are all expected in this order.
    QTest::mouseClick(rowOf(select, kMaths)->header(), Qt::LeftButton);
    QTest::mouseClick(rowOf(select, kPhysics)->header(), Qt::LeftButton);
    QCOMPARE(select->selection().size(), 2);
    // The dropdowns are waited for, as they may not be there yet. The macro evaluates its
    // expression again on each try, so the row is looked up anew each time.
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(select, kMaths)->sessionDropdown(), kWaitMs);
    chooseText(rowOf(select, kMaths)->sessionDropdown(), "2022");
    chooseText(rowOf(select, kPhysics)->sessionDropdown(), "2021");
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(select, kMaths)->countDropdown(), kWaitMs);
    chooseText(rowOf(select, kMaths)->countDropdown(), "10");
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(select, kPhysics)->countDropdown(), kWaitMs);
    chooseText(rowOf(select, kPhysics)->countDropdown(), "10");
    QCOMPARE(select->startButton()->label(), QString("Start Exam"));
    QTest::mouseClick(select->startButton(), Qt::LeftButton);

    // ---- Preparing: five minutes, the candidate's name ----
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<PrepareExamPage*>(top()), kWaitMs);
    auto* prepare = qobject_cast<PrepareExamPage*>(top());
    SelectDuration* picker = prepare->options()->durationPicker();
    // 0 hours and 5 minutes make a duration of 5, which the exam page then holds as 5 x 60 = 300
    // seconds remaining.
    chooseValue(picker->hours(), 0);
    chooseValue(picker->minutes(), 5);
    QCOMPARE(prepare->options()->timerText()->text(), QString("0hr 5mins"));
    auto* nameEdit = prepare->options()->nameField()->findChild<QLineEdit*>();
    QVERIFY(nameEdit);
    // Any name already in the field is removed first, since typed keys would otherwise be added to
    // it.
    nameEdit->selectAll();
    nameEdit->del();
    QTest::keyClicks(nameEdit, kCandidate);
    QTest::mouseClick(prepare->startButton(), Qt::LeftButton);

    // ---- Sitting the exam ----
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ExamPage*>(top()), kWaitMs);
    // The page can be destroyed while the test still refers to it, so it is held by a QPointer.
    // The shared pointer below keeps the exam alive apart from the page, and with it the subjects
    // that maths and physics refer to.
    QPointer<ExamPage> examPage = qobject_cast<ExamPage*>(top());
    std::shared_ptr<Exam> exam = examPage->exam();
    QCOMPARE(exam->duration, 5);
    QCOMPARE(exam->timeRemaining, 300);
    QCOMPARE(exam->username, kCandidate);
    QCOMPARE(int(exam->exam_courses.size()), 2);
    QCOMPARE(exam->exam_courses[0]->course.id, kMaths);  // tick order is tab order
    QCOMPARE(exam->exam_courses[1]->course.id, kPhysics);
    for (const auto& subject : exam->exam_courses) QCOMPARE(int(subject->questions->size()), 10);
    QTRY_VERIFY_WITH_TIMEOUT(PrefsHandler::hasPendingExam(), kWaitMs);  // the unfinished exam is kept
    examPage->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(subjectPage(examPage), kWaitMs);

    const ExamCourse& maths = *exam->exam_courses[0];
    const ExamCourse& physics = *exam->exam_courses[1];
    // The letter of the right option, by zero-based index. The expected score thus follows from
    // the bank's data, whichever questions were drawn.
    const auto answer = [](const ExamCourse& s, int i) { return (*s.questions)[size_t(i)].answer; };
    // Mathematics: right by click, wrong by key, right by key after a wrong one. 2 of 10.
    clickOption(examPage, answer(maths, 0));
    // N goes to the next question and P to the one before. From question 1, two presses of N reach
    // question 3, and the single P then leads back to "Question 2 of 10".
    QTest::keyClick(examPage, Qt::Key_N);
    QTest::keyClick(examPage, keyOf(otherThan(answer(maths, 1))));
    QTest::keyClick(examPage, Qt::Key_N);
    QTest::keyClick(examPage, keyOf(otherThan(answer(maths, 2))));
    // A second answer replaces the first and is not counted again: question 3 ends with the right
    // letter, and the label says 3 attempted after four answers.
    QTest::keyClick(examPage, keyOf(answer(maths, 2)));
    QTest::keyClick(examPage, Qt::Key_P);
    QCOMPARE(subjectPage(examPage)->headingLabel()->text(), QString("Question 2 of 10"));
    QCOMPARE(attemptOf(maths, 0), std::optional<QString>(answer(maths, 0)));
    QCOMPARE(attemptOf(maths, 1), std::optional<QString>(otherThan(answer(maths, 1))));
    QCOMPARE(attemptOf(maths, 2), std::optional<QString>(answer(maths, 2)));
    QCOMPARE(subjectPage(examPage)->attemptedLabel()->text(), QString("3/10 Attempted"));

    // Physics by its tab: wrong by click, right by key. 1 of 10.
    QTabBar* tabs = nullptr;
    // The page may hold more than one tab bar, so the visible one is taken.
    for (QTabBar* t : examPage->findChildren<QTabBar*>())
      if (t->isVisible()) tabs = t;
    QVERIFY(tabs);
    QCOMPARE(tabs->tabText(1), QString("PHYSICS"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QTRY_COMPARE_WITH_TIMEOUT(examPage->selectedSubject(), 1, kWaitMs);
    // Physics opens at its own first question although Mathematics was left at its second: the
    // position is not shared between subjects.
    QCOMPARE(subjectPage(examPage)->headingLabel()->text(), QString("Question 1 of 10"));
    clickOption(examPage, otherThan(answer(physics, 0)));
    QTest::keyClick(examPage, Qt::Key_N);
    QTest::keyClick(examPage, keyOf(answer(physics, 1)));
    QCOMPARE(attemptOf(physics, 0), std::optional<QString>(otherThan(answer(physics, 0))));
    QCOMPARE(attemptOf(physics, 1), std::optional<QString>(answer(physics, 1)));
    QCOMPARE(attemptOf(maths, 3), std::nullopt);  // nothing went to the other subject

    // Submitting by S and Y.
    QTest::keyClick(examPage, Qt::Key_S);
    // The dialog is tested for null first, because it need not exist at the moment S is pressed.
    // The same guard is used for the result dialog.
    QTRY_VERIFY_WITH_TIMEOUT(examPage->submitDialog() && examPage->submitDialog()->isVisible(), kWaitMs);
    QTest::keyClick(examPage->submitDialog(), Qt::Key_Y);
    QTRY_COMPARE_WITH_TIMEOUT(examPage->state(), ExamPage::State::Reviewing, kWaitMs);

    // ---- The result dialog ----
    QTRY_VERIFY_WITH_TIMEOUT(examPage->resultDialog() && examPage->resultDialog()->isVisible(), kWaitMs);
    ExamResultOverview* overview = examPage->resultDialog()->overview();
    QVERIFY(exam->examResult);
    // Each subject is marked out of 100 and the marks are added: 2 of 10 gives 20, 1 of 10 gives
    // 10, so 30 out of 200. Despite the field's name this is not a share of the whole, which would
    // be 3 of 20, or 15 percent.
    QCOMPARE(exam->examResult->score_percent, 30.0);
    QCOMPARE(overview->chart()->centreTop(), QString("30"));
    QCOMPARE(overview->chart()->centreBottom(), QString("200"));
    QCOMPARE(overview->legendTexts(), (QStringList{"MATHEMATICS  20", "PHYSICS  10"}));
    QCOMPARE(overview->badge()->text(), QString("Poor"));

    // The stored rows: the result, its subjects, the answers; the unfinished exam is gone.
    const QString reference = exam->examResult->reference;
    std::optional<ExamResult> stored;
    // The row may be written after the dialog appears, so the read is repeated until it is found.
    // The assignment inside the condition keeps the row for the checks below.
    QTRY_VERIFY_WITH_TIMEOUT((stored = await(ExamResultDb().fetchByReference(reference))).has_value(), kWaitMs);
    // This score counts right answers, 2 + 1 = 3, unlike the 30 on the next line.
    QCOMPARE(stored->score, 3);
    QCOMPARE(stored->score_percent, 30.0);
    QCOMPARE(stored->num_of_courses, 2);
    QCOMPARE(stored->duration, 5);
    QCOMPARE(stored->username, kCandidate);
    QCOMPARE(stored->mode, QString("exam"));
    QCOMPARE(stored->content_type, QString("main"));
    QCOMPARE(stored->is_uploaded, 0);
    const auto subjectRows = await(ExamCourseResultDb().fetchByExamReference(reference));
    QCOMPARE(int(subjectRows.size()), 2);
    QCOMPARE(subjectRows[0].course_id, kMaths);
    QCOMPARE(subjectRows[0].score, 2);
    QCOMPARE(subjectRows[0].num_of_questions, 10);
    QCOMPARE(subjectRows[0].title, QString("MATHEMATICS  - 2022"));
    QCOMPARE(subjectRows[1].course_id, kPhysics);
    QCOMPARE(subjectRows[1].score, 1);
    std::optional<QuestionAttempt> attempt;
    const int firstMaths = (*maths.questions)[0].id;
    QTRY_VERIFY_WITH_TIMEOUT((attempt = await(QuestionAttemptDb().fetchByQuestionId(firstMaths))).has_value(), kWaitMs);
    QCOMPARE(attempt->is_correct, 1);
    attempt = await(QuestionAttemptDb().fetchByQuestionId((*maths.questions)[1].id));
    QVERIFY(attempt);
    QCOMPARE(attempt->is_correct, 0);
    QCOMPARE(attempt->attempt, otherThan(answer(maths, 1)));
    QVERIFY(!await(QuestionAttemptDb().fetchByQuestionId((*maths.questions)[9].id)));  // never answered
    QTRY_VERIFY_WITH_TIMEOUT(!PrefsHandler::hasPendingExam(), kWaitMs);                // removed once all is stored

    // ---- A subject's details ----
    const auto details = overview->findChildren<QPushButton*>("Details");
    // One button for each subject, in the exam's order, so the first belongs to Mathematics.
    QCOMPARE(details.size(), 2);
    QTest::mouseClick(details.at(0), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<SubjectResultDetailPage*>(top()), kWaitMs);
    auto* fragment = top()->findChild<SubjectResultDetailFragment*>();
    QVERIFY(fragment);
    QVERIFY(fragment->isWide());
    QCOMPARE(fragment->chip()->text(), QString("Poor"));
    nav_->pop();
    // Both sides of the comparison must have the same type, hence the cast to QWidget.
    QTRY_COMPARE_WITH_TIMEOUT(top(), static_cast<QWidget*>(examPage.data()), kWaitMs);

    // ---- Print preview and printing ----
    if (!examPage->resultDialog() || !examPage->resultDialog()->isVisible()) {
      // S is pressed only if the dialog did not stay open through the visit to the details page.
      examPage->setFocus();
      QTest::keyClick(examPage, Qt::Key_S);  // in review S brings the result back
    }
    QTRY_VERIFY_WITH_TIMEOUT(examPage->resultDialog() && examPage->resultDialog()->isVisible(), kWaitMs);
    QTest::mouseClick(examPage->resultDialog()->overview()->findChild<QWidget*>("PrintSummary"), Qt::LeftButton);
    PrintPreviewDialogue* preview = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((preview = findVisible<PrintPreviewDialogue>()) != nullptr, kWaitMs);
    QCOMPARE(preview->findChild<QLabel*>("TotalValue")->text(), QString("30 / 200"));
    QStringList rowTitles;
    for (QLabel* l : preview->findChildren<QLabel*>("RowTitle")) rowTitles << l->text();
    QCOMPARE(rowTitles, (QStringList{"MATHEMATICS  - 2022", "PHYSICS  - 2021"}));
    QTest::mouseClick(preview->findChild<QPushButton*>("Print"), Qt::LeftButton);
    // Waiting for a size of exactly 1 shows that the click asked for a print, and the first entry
    // can then be read.
    QTRY_COMPARE_WITH_TIMEOUT(printCalls_.size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!findVisible<PrintPreviewDialogue>(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!findVisible<ShowResultDialog>(), kWaitMs);  // the result dialog closes with it
    const QString pdfPath = QString::fromStdString(printCalls_[0]["path"].get<std::string>());
    QCOMPARE(QFileInfo(pdfPath).fileName(), QString("UTME Practice Result.pdf"));
    QVERIFY2(QFileInfo::exists(pdfPath), qPrintable(pdfPath));
    // Reads the PDF the program really wrote. In the total, any run of spaces is accepted between
    // the word and the figures, since the layout pads its columns.
    const QString text = pdfText(pdfPath);
    QVERIFY2(text.contains(kCandidate), qPrintable(text));
    QVERIFY2(text.contains(courseTitle(kMaths)), qPrintable(text));
    QVERIFY2(text.contains(courseTitle(kPhysics)), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression("Total\\s+30 / 200")), qPrintable(text));

    // ---- Leaving the page records the day's exam streak ----
    QVERIFY(!await(StreakDb().last()));
    // Leaves through the page's own handler and not through nav_->pop(). No streak was stored just
    // before, so the one found afterwards came from leaving and not from submitting.
    examPage->popInvoked();
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<SelectExamCoursePage*>(top()), kWaitMs);
    std::optional<Streak> streak;
    QTRY_VERIFY_WITH_TIMEOUT((streak = await(StreakDb().last())).has_value(), kWaitMs);
    QCOMPARE(streak->date_reference, Clock::now().toString("yyyy-MM-dd"));
    QCOMPARE(streak->practice_type, QString("exam"));

    // ---- Saved Results ----
    const auto openSavedResults = [this]() -> ListSavedResultsPage* {
      // A checking macro cannot be used here, because it returns without a value. Null therefore
      // stands for a wrong page or results that never came, and the callers check for it.
      nav_->pushNamed("/list-saved-result-page");
      auto* list = qobject_cast<ListSavedResultsPage*>(top());
      if (!list || !QTest::qWaitFor([list] { return list->results().has_value(); }, kWaitMs)) return nullptr;
      QCoreApplication::processEvents();
      buildLazyItems(list);
      return list;
    };
    ListSavedResultsPage* list = openSavedResults();
    QVERIFY(list);
    QCOMPARE(int(list->results()->size()), 1);
    auto* item = list->findChild<SavedResultItem*>();
    QVERIFY(item);
    // Read from the store because the creation time differs from run to run and the item is
    // expected to show it as stored.
    const ExamResult row = *await(ExamResultDb().fetchByReference(reference));
    QVERIFY(row.created_at);
    QCOMPARE(item->texts(),
             (QStringList{"30.0/200", "MAIN", "2 Subject(s)", "Duration: 5 mins", *row.created_at, "Normal"}));
    QCOMPARE(item->menu()->entryTexts(), (QStringList{"Upload Result", "Delete"}));

    // ---- The review: the result dialog opens by itself ----
    QTest::mouseClick(item->openButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ExamPreviewPage*>(top()), kWaitMs);
    auto* review = qobject_cast<ExamPreviewPage*>(top());
    QTRY_VERIFY_WITH_TIMEOUT(!review->isLoading(), kWaitMs);
    ShowResultDialog* reviewDialog = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((reviewDialog = findVisible<ShowResultDialog>()) != nullptr, kWaitMs);
    QCOMPARE(reviewDialog->overview()->legendTexts(), (QStringList{"MATHEMATICS  20", "PHYSICS  10"}));
    QCOMPARE(review->cardHeadings().size(), 2);
    // The dialog is closed before the page that opened it is popped.
    reviewDialog->reject();
    nav_->pop();
    // It must be the very same list page, because item still points into it and is used for the
    // upload.
    QTRY_COMPARE_WITH_TIMEOUT(top(), static_cast<QWidget*>(list), kWaitMs);

    // ---- Upload to the web service ----
    {
      // The service lives only until the end of this block, so everything that needs it is waited
      // for before the brace.
      test::FakeWebService service;
      messages_.clear();
      // The choice is an index into the entry texts checked above: 0 is the upload, 1 is the
      // deletion.
      item->menu()->choose(0);
      QTRY_VERIFY_WITH_TIMEOUT(messages_.contains(UploadExamResult::kUploaded), kWaitMs);
      QCOMPARE(int(service.requests().size()), 1);
      QCOMPARE(service.requests()[0].path, QString("/api/offline-app/upload-exam-result"));
      const Json body = Json::parse(service.requests()[0].body.toStdString());
      QCOMPARE(QString::fromStdString(body["exam"]["reference"].get<std::string>()), reference);
      QCOMPARE(int(body["exam"]["examCourses"].size()), 2);
      // The flag goes from 0 to 1 in the stored row, which is what lets a list opened later know
      // of the upload.
      QTRY_COMPARE_WITH_TIMEOUT(await(ExamResultDb().fetchByReference(reference))->is_uploaded, 1, kWaitMs);
      QTRY_VERIFY_WITH_TIMEOUT(!item->menu()->isLoading(), kWaitMs);
      // The open list's row now offers a second upload.
      QTRY_COMPARE_WITH_TIMEOUT(item->menu()->entryTexts(), (QStringList{"Re-upload Result", "Delete"}), kWaitMs);
    }
    // Opened again, the row still offers a second upload.
    nav_->pop();
    // The old list and item belong to the page just popped, so both are fetched again. The new
    // page has only the stored row to go by when it names the entry.
    list = openSavedResults();
    QVERIFY(list);
    item = list->findChild<SavedResultItem*>();
    QVERIFY(item);
    QCOMPARE(item->menu()->entryTexts(), (QStringList{"Re-upload Result", "Delete"}));

    // ---- Deleting, after confirming ----
    item->menu()->choose(1);
    ConfirmDialog* confirm = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((confirm = findVisible<ConfirmDialog>()) != nullptr, kWaitMs);
    QVERIFY(confirm->messageLabel()->text().contains("Do you want to delete this exam"));
    QTest::mouseClick(confirm->okButton(), Qt::LeftButton);
    // The deleted result was the only one, so the list gives way to the notice for no records. The
    // store is then read as well, to show that the row itself has gone and not just its item.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<EmptyRecords*>(list->bodyContent()), kWaitMs);
    QCOMPARE(qobject_cast<EmptyRecords*>(list->bodyContent())->message(), QString("No records found"));
    QVERIFY(await(ExamResultDb().fetchAll()).empty());
    QVERIFY(!await(ExamResultDb().fetchByReference(reference)));
  }
};

WF_REGISTER_TEST(MockExamRoadTest)
#include "mock_exam_road_test.moc"
