// The road from the practice hub through the class choice, the subject list and the topic
// selection to the preparation page and a started exam, on the sample bank; and the damaged
// files on that road.
#include "components/alert_message.h"
#include "components/brand_buttons.h"
#include "components/brand_switch.h"
#include "components/outlined_text_field.h"
#include "components/status_blocks.h"
#include "components/status_switch.h"
#include "content_fixture.h"
#include "focus_ring_check.h"
#include "pages/practice/prepare_topic_practice_page.h"
#include "pages/prepare_exam/prepare_exam_component.h"
#include "pages/prepare_exam/select_duration.h"
#include "dialogs/select_class_dialog.h"
#include "pages/practice/select_practice_topic_page.h"
#include "pages/practice/select_practice_type_page.h"
#include "pages/study/subjects/list_courses_page.h"
#include "practice_fixture.h"
#include "test_registry.h"
#include "content_packer.h"
#include "components/icons.h"
#include "util/core/asset_bundle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

using namespace wf;
using namespace wf::test;

namespace {

// Id of MATHEMATICS in the sample bank. The tests with files of their own use the same id, so that
// file names built from it, such as course_2_topics.json, match.
constexpr int kMaths = 2;

// Finds a slab by the label on its button, visible buttons only, and gives null when there is
// none.
BrandElevatedButton* slabButton(QWidget* hub, const QString& title) {
  for (auto* b : visibleChildren<BrandElevatedButton>(hub, "SlabButton"))
    if (b->label() == title) return b;
  return nullptr;
}

// A list and not a set, because the tests also compare the order in which topics are shown.
QList<int> topicIds(const std::vector<Topic>& topics) {
  QList<int> out;
  for (const Topic& t : topics) out << t.id;
  return out;
}

// Keeps the order of the map, which for the chosen topics is the order of ticking; a set would
// hide a topic that moved.
QList<int> keys(const OrderedMap<int, Topic>& map) {
  QList<int> out;
  for (const auto& [id, t] : map) out << id;
  return out;
}

// A topic may have no question list at all, and then counts as naming no question.
QSet<int> questionIdsOf(const Topic& topic) {
  QSet<int> out;
  if (topic.question_ids)
    for (const auto& id : *topic.question_ids) out.insert(id.id);
  return out;
}

// An id the bank does not have gives a default topic instead of a failure, so a wrong id shows up
// only in the checks that follow.
Topic sampleTopic(int courseId, int topicId) {
  for (const Topic& t : sampleTopics(courseId))
    if (t.id == topicId) return t;
  return {};
}

// Clicks a tile and lets its selector redraw.
void tap(SelectorTile* tile) {
  click(tile);
  QCoreApplication::processEvents();
}

// Only selectors visible within the page count. Tests ask anew for each use instead of keeping the
// pointer, since the form that holds the selectors is replaced when the window crosses 600.
TopicQuestionRangeSelector* selectorFor(PrepareTopicPracticePage* page, int topicId) {
  for (auto* s : page->selectors())
    if (s->topic().id == topicId && s->isVisibleTo(page)) return s;
  return nullptr;
}

}  // namespace

// Tests on the sample bank open routes with PracticeRoutes and follow the clicks from page to
// page; tests on damaged files first pack a small content folder with ContentFixture, declared
// before the routes and the window so that it outlives both. Pages load in the background, so each
// waits for the loaded or failed state before it looks at the content.
class PracticePagesTest : public QObject {
  Q_OBJECT
  QString year_;
  // Counts how often the year page was opened, so a double opening is noticed, which the folder
  // name alone would not show.
  int years_ = 0;

  // Puts a stub in place of the year page that notes the folder it was given. The lambda holds
  // this object, and init() clears both members again before each test.
  void plugYear() {
    RouteGenerator::setPage<QString>("/select-exam-course-page", [this](const QString& folder) {
      year_ = folder;
      ++years_;
      return RouteRecorder::stub("FakeSelectExamCourse");
    });
  }

 private slots:
  // One object serves all the tests and data rows, so whatever an earlier one left in the members
  // is cleared here.
  void init() {
    year_.clear();
    years_ = 0;
    openPrefs();
  }

  void hubOffersThreeSlabsInOrder() {
    PracticeRoutes routes;
    Root root(QSize(400, 800));
    root.nav->pushNamed("/select-practice-type-page");
    auto* hub = top<SelectPracticeTypePage>(root);
    QVERIFY(hub);
    QStringList titles;
    // The titles come from a property of each slab; the loop below then checks that a visible
    // button carries the same words.
    for (QWidget* s : hub->slabs()) titles << s->property("title").toString();
    QCOMPARE(titles, (QStringList{"Practice by Topic", "Practice by Year", "Practice by Class"}));
    for (const QString& t : titles) QVERIFY2(slabButton(hub, t), qPrintable(t));
  }

  void slabColumnsFollowTheWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("599") << 599 << 1;
    QTest::newRow("600") << 600 << 2;
    QTest::newRow("1280") << 1280 << 2;
  }
  // The page opens at 1280 and is then resized, so the rows for 599 and 600 test the change of
  // layout and not just the first one.
  void slabColumnsFollowTheWidth() {
    QFETCH(int, width);
    QFETCH(int, columns);
    PracticeRoutes routes;
    Root root(QSize(1280, 800));
    root.nav->pushNamed("/select-practice-type-page");
    auto* hub = top<SelectPracticeTypePage>(root);
    root.resize(QSize(width, 800));
    QTRY_COMPARE_WITH_TIMEOUT(hub->columns(), columns, kWaitMs);
    // Slabs in one column share their x, so the number of different x values is the number of
    // columns: three slabs in two columns give two values.
    QSet<int> xs;
    // A slab that has not been laid out yet has no useful position, so its width is waited for
    // before the x values are read.
    QTRY_VERIFY_WITH_TIMEOUT(hub->slabs()[1]->width() > 0, kWaitMs);
    QCoreApplication::processEvents();
    for (QWidget* s : hub->slabs()) xs.insert(s->x());
    QCOMPARE(int(xs.size()), columns);
  }

  // The page must open once, with "main" as its folder.
  void byYearOpensTheSubjectPageOfTheMainFolder() {
    PracticeRoutes routes;
    plugYear();
    Root root(QSize(400, 800));
    root.nav->pushNamed("/select-practice-type-page");
    click(slabButton(top<SelectPracticeTypePage>(root), "Practice by Year"));
    QCOMPARE(years_, 1);
    QCOMPARE(year_, QString("main"));
    QCOMPARE(root.topName(), QString("FakeSelectExamCourse"));
  }

  // Hub -> subject list -> topics -> preparation -> exam, at both widths.
  void byTopicToAStartedExam_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("400x800") << QSize(400, 800);
    QTest::newRow("1280x720") << QSize(1280, 720);
  }
  // Carries one choice of three topics from the hub to the exam. The order of ticking is checked
  // on the topic page, on the preparation page and in the exam's questions, and once more after
  // going back.
  void byTopicToAStartedExam() {
    QFETCH(QSize, size);
    PracticeRoutes routes;
    Messages messages;
    Root root(size);
    root.nav->push(RouteRecorder::stub("Home"));
    root.nav->pushNamed("/select-practice-type-page");
    click(slabButton(top<SelectPracticeTypePage>(root), "Practice by Topic"));

    auto* list = top<ListCoursesPage>(root);
    QVERIFY(list);
    QCOMPARE(list->detail().title, QString("Practice by Topic"));
    QTRY_VERIFY_WITH_TIMEOUT(list->isLoaded(), kWaitMs);
    // The rows of the list are built by cardWith before it searches, so the subject is found even
    // if its row was not yet on screen.
    click(cardWith(list, "CourseListRow", "courseId", kMaths));

    auto* topics = top<SelectPracticeTopicPage>(root);
    QVERIFY(topics);
    QTRY_VERIFY_WITH_TIMEOUT(topics->isLoaded(), kWaitMs);
    // Opened by topic, with no class chosen, the page lists every topic the bank has for the
    // subject, in the same order.
    QCOMPARE(topicIds(topics->topics()), topicIds(sampleTopics(kMaths)));
    // Ticked 253, 251, 256; 251 unticked and ticked again goes last.
    for (int id : {253, 251, 256, 251, 251}) click(cardWith(topics, "TopicRow", "topicId", id));
    QCOMPARE(keys(topics->selectedTopics()), (QList<int>{253, 256, 251}));
    auto* ticked = cardWith(topics, "TopicRow", "topicId", 251)->findChild<IconView*>("TopicCheckBox");
    QCOMPARE(ticked->glyphName(), QString("check_box"));
    auto* unticked = cardWith(topics, "TopicRow", "topicId", 252)->findChild<IconView*>("TopicCheckBox");
    QCOMPARE(unticked->glyphName(), QString("check_box_outline_blank"));
    click(visibleChildren<BrandElevatedButton>(topics, "StartButton").value(0));

    auto* prepare = top<PrepareTopicPracticePage>(root);
    QVERIFY(prepare);
    // Before the questions arrive nothing is chosen.
    click(visibleChildren<BrandElevatedButton>(prepare, "StartButton").value(0));
    QCOMPARE(messages.texts.value(0), QString("You have to select some questions to start"));
    QTRY_VERIFY_WITH_TIMEOUT(!prepare->isLoading(), kWaitMs);
    QVERIFY(!prepare->hasFailed());
    // The topics must appear in the order of ticking, not in the order of their ids.
    QList<int> shown;
    for (auto* s : prepare->selectors())
      if (s->isVisibleTo(prepare)) shown << s->topic().id;
    QCOMPARE(shown, (QList<int>{253, 256, 251}));
    for (int id : {253, 256, 251}) {
      const QSet<int> named = questionIdsOf(sampleTopic(kMaths, id));
      const auto& loaded = prepare->loadedQuestions().at(id);
      // Equal counts together with each id being named show that the questions loaded are exactly
      // the topic's own: nothing missing and nothing foreign.
      QCOMPARE(int(loaded.size()), int(named.size()));
      for (const Question& q : loaded) QVERIFY(named.contains(q.id));
      QCOMPARE(selectorFor(prepare, id)->allTile()->label(), "Select all 1 - " + QString::number(named.size()));
      // A block covers ten questions, so a single block means that none of these topics has more
      // than ten.
      QCOMPARE(selectorFor(prepare, id)->blockTiles().size(), 1);
    }
    // The questions are there now, but no tile is ticked, so the start is still refused and no
    // exam page opens.
    click(visibleChildren<BrandElevatedButton>(prepare, "StartButton").value(0));
    QCOMPARE(messages.texts.value(1), QString("You have to select some questions to start"));
    QCOMPARE(routes.examPages, 0);

    tap(selectorFor(prepare, 251)->blockTiles().value(0));  // 251: its block of 1 - 8
    tap(selectorFor(prepare, 253)->allTile());              // 253: the whole topic
    // Ticking the whole topic also ticks its block, while the untouched topic 256 stays unticked.
    QVERIFY(selectorFor(prepare, 253)->allTile()->isTicked());
    QVERIFY(selectorFor(prepare, 253)->blockTiles().value(0)->isTicked());
    QVERIFY(!selectorFor(prepare, 256)->allTile()->isTicked());
    click(visibleChildren<BrandElevatedButton>(prepare, "StartButton").value(0));

    QCOMPARE(routes.examPages, 1);
    QCOMPARE(root.topName(), QString("FakeExamPage"));
    // The exam as handed to the recording page. The checks down to the shuffle flag show the
    // values used when the form is left as it is.
    const Exam& exam = *routes.exam;
    QCOMPARE(exam.examType, QString("topic-practice"));
    QCOMPARE(exam.contentType, QString("main"));
    QCOMPARE(exam.duration, 120);
    QCOMPARE(exam.mode, QString("exam"));
    QVERIFY(!exam.shuffle);
    QCOMPARE(int(exam.exam_courses.size()), 1);
    const ExamCourse& course = *exam.exam_courses[0];
    QCOMPARE(course.course.id, kMaths);
    QVERIFY(!course.course_session);
    QList<int> got, want;
    for (const Question& q : *course.questions) got << q.id;
    // The exam follows the order in which the topics were ticked, 253 before 251, although the
    // tile of 251 was tapped first. Topic 256 had nothing ticked and adds no question.
    for (int id : {253, 251})
      for (const Question& q : prepare->loadedQuestions().at(id)) want << q.id;
    QCOMPARE(got, want);
    QCOMPARE(course.num_of_questions, want.size());

    // The exam replaced the preparation page: back returns to the topics, as they were chosen.
    root.nav->pop();
    QCOMPARE(top<SelectPracticeTopicPage>(root), topics);
    QCOMPARE(keys(topics->selectedTopics()), (QList<int>{253, 256, 251}));
  }

  // Topic 658 still gets a selector, with an empty range "1 - 0" and no block. Tapping its "Select
  // all" gives a message and leaves the tile unticked, so it can never count as a choice.
  void aTopicWithoutQuestionsSaysSo() {
    PracticeRoutes routes;
    Messages messages;
    Root root(QSize(400, 800));
    auto arg = std::make_shared<SelectPracticeTopicArg>();
    arg->course = sampleCourseById(6);
    arg->addTopic(sampleTopic(6, 658));  // names no question
    root.nav->pushNamed("/prepare-topic-practice-page", arg);
    auto* prepare = top<PrepareTopicPracticePage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(!prepare->isLoading(), kWaitMs);
    auto* selector = selectorFor(prepare, 658);
    QCOMPARE(selector->allTile()->label(), QString("Select all 1 - 0"));
    QVERIFY(selector->blockTiles().isEmpty());
    tap(selector->allTile());
    QCOMPARE(messages.texts, QStringList{"Sorry: There are not questions for this topic yet"});
    QVERIFY(!selectorFor(prepare, 658)->allTile()->isTicked());
  }

  // Sets the shuffle and the name on the controller directly and the mode through the form; all
  // three must arrive in the exam.
  void shuffleAndNameReachTheExam() {
    PracticeRoutes routes;
    Root root(QSize(1280, 720));
    auto arg = std::make_shared<SelectPracticeTopicArg>();
    arg->course = sampleCourseById(3);
    arg->addTopic(sampleTopic(3, 351));  // 13 questions: two blocks
    root.nav->pushNamed("/prepare-topic-practice-page", arg);
    auto* prepare = top<PrepareTopicPracticePage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(!prepare->isLoading(), kWaitMs);
    // 13 questions make blocks of 10 and 3, so the second is labelled "11 - 13".
    QCOMPARE(selectorFor(prepare, 351)->blockTiles().size(), 2);
    QCOMPARE(selectorFor(prepare, 351)->blockTiles().value(1)->label(), QString("11 - 13"));
    prepare->controller()->shuffle = true;
    prepare->controller()->username = QString("Ada");
    prepare->form()->chooseMode("study");
    // The blocks are ticked in reverse, and together they cover the whole topic.
    tap(selectorFor(prepare, 351)->blockTiles().value(1));
    tap(selectorFor(prepare, 351)->blockTiles().value(0));
    click(visibleChildren<BrandElevatedButton>(prepare, "StartButton").value(0));
    QCOMPARE(routes.examPages, 1);
    QVERIFY(routes.exam->shuffle);
    QCOMPARE(routes.exam->username, QString("Ada"));
    QCOMPARE(routes.exam->mode, QString("study"));
    // Compared as sets, because shuffling leaves the order open; only the choice of questions is
    // fixed.
    QSet<int> got, want;
    for (const Question& q : *routes.exam->exam_courses[0]->questions) got << q.id;
    for (const Question& q : prepare->loadedQuestions().at(351)) want << q.id;
    QCOMPARE(got, want);
  }

  // The form is built anew when the window crosses 600: the ticked ranges, the mode and the
  // values chosen before stay as they were, on screen and in what "Start" hands the exam.
  void preparationSurvivesCrossing600_data() {
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::addColumn<QString>("mode");
    QTest::newRow("1280 to 400, exam") << QSize(1280, 720) << QSize(400, 800) << "exam";
    QTest::newRow("400 to 1000, exam") << QSize(400, 800) << QSize(1000, 720) << "exam";
    QTest::newRow("1280 to 400, study") << QSize(1280, 720) << QSize(400, 800) << "study";
  }
  // Changes each setting away from its first value before the resize, since a form that merely
  // started afresh would otherwise look the same as one that kept its values.
  void preparationSurvivesCrossing600() {
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    QFETCH(QString, mode);
    PracticeRoutes routes;
    Root root(from);
    auto arg = std::make_shared<SelectPracticeTopicArg>();
    arg->course = sampleCourseById(3);
    arg->addTopic(sampleTopic(3, 351));  // 13 questions: two blocks
    arg->addTopic(sampleTopic(3, 352));
    root.nav->pushNamed("/prepare-topic-practice-page", arg);
    auto* prepare = top<PrepareTopicPracticePage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(!prepare->isLoading(), kWaitMs);
    QVERIFY(selectorFor(prepare, 352));
    // One block of the first topic and the whole of the second, so that both kinds of tick have to
    // survive.
    tap(selectorFor(prepare, 351)->blockTiles().value(1));
    tap(selectorFor(prepare, 352)->allTile());
    click(prepare->form()->shuffleSwitch());
    prepare->form()->chooseMode(mode);
    // The duration is set for the "exam" mode only; in "study" the timer section is hidden, and
    // the checks on it below are left out as well.
    if (mode == "exam") prepare->form()->chooseDuration(1, 35);
    auto* name = prepare->form()->nameField()->findChild<QLineEdit*>();
    // Selects the text already in the field, so that the typed name replaces it and is not added
    // to it.
    name->selectAll();
    QTest::keyClicks(name, "Ada");
    // Turns null when the old form is deleted. This is how the test knows that the form was
    // replaced and that the checks below do not read the old one.
    const QPointer<PrepareExamComponent> before = prepare->form();

    root.resize(to);
    QTRY_VERIFY_WITH_TIMEOUT(!before, kWaitMs);  // the form was built anew
    PrepareExamComponent* form = prepare->form();
    QVERIFY(form && form->isVisibleTo(prepare));
    // The first block must stay unticked and "Select all" with it, so the range was restored as it
    // was and not widened to the whole topic.
    QVERIFY(!selectorFor(prepare, 351)->blockTiles().value(0)->isTicked());
    QVERIFY(selectorFor(prepare, 351)->blockTiles().value(1)->isTicked());
    QVERIFY(!selectorFor(prepare, 351)->allTile()->isTicked());
    QVERIFY(selectorFor(prepare, 352)->allTile()->isTicked());
    QVERIFY(form->shuffleSwitch()->value());
    QCOMPARE(form->nameField()->text(), QString("Ada"));
    QCOMPARE(form->timerSection()->isVisibleTo(prepare), mode == "exam");
    if (mode == "exam") {
      // 1 hour and 35 minutes are shown here by the text and by the picker, and reach the exam
      // below as 60 + 35 = 95 minutes.
      QCOMPARE(form->timerText()->text(), QString("1hr 35mins"));
      QCOMPARE(form->durationPicker()->shownHours(), 1);
      QCOMPARE(form->durationPicker()->shownMinutes(), 35);
    }

    click(visibleChildren<BrandElevatedButton>(prepare, "StartButton").value(0));
    QCOMPARE(routes.examPages, 1);
    const Exam& exam = *routes.exam;
    QCOMPARE(exam.mode, mode);
    QVERIFY(exam.shuffle);
    QCOMPARE(exam.username, QString("Ada"));
    if (mode == "exam") QCOMPARE(exam.duration, 95);
    // 351 gives indexes 10 to 12, which are its questions 11 to 13, and 352 gives all of its own.
    // Sets are compared since shuffle is on.
    QSet<int> got, want;
    for (const Question& q : *exam.exam_courses[0]->questions) got << q.id;
    const auto& first = prepare->loadedQuestions().at(351);
    for (std::size_t i = 10; i < first.size(); ++i) want << first[i].id;  // its block 11 - 13
    for (const Question& q : prepare->loadedQuestions().at(352)) want << q.id;
    QCOMPARE(got, want);
  }

  // Every stop of Tab on the preparation shows the ring, at both widths: the topic's "Select
  // all" and block tiles and the learning modes among the shared controls.
  void keyboardFocusShowsOnThePreparation_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("control");
    // Two sizes and four controls make eight rows, named after both, such as "400, AllTile".
    for (const QSize size : {QSize(400, 800), QSize(1280, 720)})
      for (const char* control : {"AllTile", "BlockTile", "ModeChoice_exam", "ModeChoice_study"})
        QTest::addRow("%d, %s", size.width(), control) << size << control;
  }
  // First walks all stops of Tab in the window for one without a ring, then examines the ring of
  // the row's own control, where an empty text means no fault.
  void keyboardFocusShowsOnThePreparation() {
    QFETCH(QSize, size);
    QFETCH(QString, control);
    PracticeRoutes routes;
    Root root(size);
    auto arg = std::make_shared<SelectPracticeTopicArg>();
    arg->course = sampleCourseById(3);
    arg->addTopic(sampleTopic(3, 351));
    root.nav->pushNamed("/prepare-topic-practice-page", arg);
    auto* prepare = top<PrepareTopicPracticePage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(!prepare->isLoading(), kWaitMs);
    root.nav->activateWindow();
    // Keyboard focus needs an active window, so the test does not go on until this one is active;
    // otherwise no control would show its ring.
    QVERIFY(QTest::qWaitForWindowActive(root.nav.get()));
    QCOMPARE(unringedTabStops(root.nav.get()), QStringList());
    QWidget* shown = visibleChildren<QWidget>(prepare, control).value(0);
    QVERIFY(shown);
    const QString fault = focusRingFault(shown);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  // The class is chosen in a dialog over the hub, and must then be carried through the subject
  // list to the topics.
  void byClassOffersTheClassTopics() {
    PracticeRoutes routes;
    Root root(QSize(1280, 720));
    root.nav->push(RouteRecorder::stub("Home"));
    root.nav->pushNamed("/select-practice-type-page");
    auto* hub = top<SelectPracticeTypePage>(root);
    click(slabButton(hub, "Practice by Class"));
    auto* dialog = openDialog<SelectClassDialog>(root);
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isLoading(), kWaitMs);
    QStringList titles;
    for (QLabel* l : dialog->findChildren<QLabel*>("ClassTitle")) titles << l->text();
    QCOMPARE(titles, (QStringList{"SS 1", "SS 2", "SS 3"}));
    // Watches for the dialog being hidden or deleted, whichever comes first, since the pointer
    // itself may not outlive the click.
    QPointer<SelectClassDialog> watch = dialog;
    click(cardWith(dialog, "ClassRow", "classId", 1));
    QTRY_VERIFY_WITH_TIMEOUT(!watch || !watch->isVisible(), kWaitMs);

    auto* list = top<ListCoursesPage>(root);
    QVERIFY(list);
    // The heading names the chosen class, where the way by topic shows the general title.
    QCOMPARE(list->detail().title, QString("Practice for SS 1"));
    QTRY_VERIFY_WITH_TIMEOUT(list->isLoaded(), kWaitMs);
    click(cardWith(list, "CourseListRow", "courseId", kMaths));
    auto* topics = top<SelectPracticeTopicPage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(topics->isLoaded(), kWaitMs);
    QCOMPARE(topicIds(topics->topics()), (QList<int>{251, 252, 253, 256}));
    // Back from the subject list is the hub, not the dialog.
    root.nav->pop();
    root.nav->pop();
    QCOMPARE(top<SelectPracticeTypePage>(root), hub);
    QVERIFY(!openDialog<SelectClassDialog>(root));
  }

  // A subject without topics (for the chosen class, or at all) says so where the topics would
  // be, and offers no "Start" that would open a page with nothing to practise.
  void aSubjectWithoutTopicsSaysSoAndOffersNoStart_data() {
    QTest::addColumn<QString>("slab");
    QTest::addColumn<int>("courseId");
    QTest::addColumn<QString>("said");
    // "SS" and "1" are joined by a no-break space, which keeps the class name on one line; a plain
    // space there would fail the comparison.
    QTest::newRow("by class, none for the class")
        << "Practice by Class" << 18
        << "THE LIFE CHANGER has no topics for SS\u00a01 yet. Go back and choose another subject.";
    QTest::newRow("by topic, none at all")
        << "Practice by Topic" << 7 << "GOVERNMENT has no topics yet. Go back and choose another subject.";
  }
  // Reaches the topic page by clicking, as a candidate would, so the message is tested with the
  // class and the subject that were really passed along.
  void aSubjectWithoutTopicsSaysSoAndOffersNoStart() {
    QFETCH(QString, slab);
    QFETCH(int, courseId);
    QFETCH(QString, said);
    PracticeRoutes routes;
    Root root(QSize(400, 800));
    root.nav->push(RouteRecorder::stub("Home"));
    root.nav->pushNamed("/select-practice-type-page");
    click(slabButton(top<SelectPracticeTypePage>(root), slab));
    // Only the way by class has the dialog in between; the way by topic goes from the hub straight
    // to the subject list.
    if (slab == "Practice by Class") {
      auto* dialog = openDialog<SelectClassDialog>(root);
      QVERIFY(dialog);
      QTRY_VERIFY_WITH_TIMEOUT(!dialog->isLoading(), kWaitMs);
      QPointer<SelectClassDialog> watch = dialog;
      click(cardWith(dialog, "ClassRow", "classId", 1));
      QTRY_VERIFY_WITH_TIMEOUT(!watch || !watch->isVisible(), kWaitMs);
    }
    auto* list = top<ListCoursesPage>(root);
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(list->isLoaded(), kWaitMs);
    click(cardWith(list, "CourseListRow", "courseId", courseId));
    auto* topics = top<SelectPracticeTopicPage>(root);
    QVERIFY(topics);
    QTRY_VERIFY_WITH_TIMEOUT(topics->isLoaded(), kWaitMs);
    QVERIFY(topics->topics().empty());
    // An empty list is a state of its own, apart from a failure: one notice, no button to start
    // and no loading sign left behind.
    QCOMPARE(topics->status()->shown(), StatusSwitch::Shown::Empty);
    const QList<EmptyRecords*> notices = visibleChildren<EmptyRecords>(topics);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices[0]->message(), said);
    QVERIFY(visibleChildren<BrandElevatedButton>(topics, "StartButton").isEmpty());
    QVERIFY(visibleChildren<Loading>(topics).isEmpty());
  }

  // "Start" opens the preparation page only for ticked topics with questions to practise.
  void startOpensNothingWithoutSomethingToPractise() {
    PracticeRoutes routes;
    Messages messages;
    Root root(QSize(1280, 720));
    auto arg = std::make_shared<SelectPracticeTopicArg>();
    arg->course = sampleCourseById(6);
    root.nav->pushNamed("/select-practice-topic-page", arg);
    auto* topics = top<SelectPracticeTopicPage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(topics->isLoaded(), kWaitMs);
    BrandElevatedButton* start = visibleChildren<BrandElevatedButton>(topics, "StartButton").value(0);
    QVERIFY(start);
    click(start);
    QCOMPARE(messages.texts, QStringList{SelectPracticeTopicPage::kNoTicked});
    QCOMPARE(top<SelectPracticeTopicPage>(root), topics);
    click(cardWith(topics, "TopicRow", "topicId", 658));  // names no question
    click(start);
    QCOMPARE(messages.texts.value(1), SelectPracticeTopicPage::kNoQuestions);
    QCOMPARE(top<SelectPracticeTopicPage>(root), topics);
    // Topic 658 stays ticked. One topic with questions is enough to go on, and the empty one does
    // not block it.
    click(cardWith(topics, "TopicRow", "topicId", 651));
    click(start);
    auto* prepare = top<PrepareTopicPracticePage>(root);
    QVERIFY(prepare);
    // The page works on the argument object the test still holds, so the ticks can be read from
    // it, both topics included and in the order of ticking.
    QCOMPARE(keys(arg->topics), (QList<int>{658, 651}));
  }

  // A readable file with no entries is not a failure: the dialog finishes loading and shows its
  // notice for an empty list.
  void anEmptyClassFileShowsNoRecords() {
    ContentFixture fixture;
    fixture.writeSource("main/questions/classes.json", QByteArray("[]"));
    fixture.pack();
    PracticeRoutes routes;
    Root root(QSize(400, 800));
    SelectClassDialog::showDialog(root.nav.get());
    auto* dialog = openDialog<SelectClassDialog>(root);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isLoading(), kWaitMs);
    QVERIFY(!dialog->hasFailed());
    QCOMPARE(visibleChildren<EmptyRecords>(dialog).size(), 1);
    QCOMPARE(visibleChildren<EmptyRecords>(dialog).value(0)->message(), QString("No records found"));
  }

  // Each damaged file: a message and a way back, never a "Loading..." that stays.
  void damagedFilesShowAMessage_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("packed");
    // Correctly encrypted, so the reader gets as far as parsing and fails there. The rows for the
    // class and link files use plain bytes instead.
    const QByteArray garbage = pack::encrypt("{not json", contentKey(), contentIv());
    QTest::newRow("class file not JSON") << "classes"
                                         << "main/questions/classes.json" << QByteArray("{oops");
    QTest::newRow("class file missing") << "classes" << QString() << QByteArray();
    QTest::newRow("link file not JSON") << "links"
                                        << "main/questions/topic_classes.json" << QByteArray("{oops");
    QTest::newRow("link file missing") << "links" << QString() << QByteArray();
    QTest::newRow("question file not JSON") << "questions"
                                            << "main/questions/course_session_201_questions.json" << garbage;
    // Encrypted without padding, so the text ends in "x" bytes where the reader expects padding,
    // and decrypting already fails.
    QTest::newRow("question file bad padding")
        << "questions"
        << "main/questions/course_session_201_questions.json" << encryptWithoutPadding(QByteArray(32, 'x'));
    // As in the other rows for missing files, the empty path means that no file is written for
    // this part.
    QTest::newRow("question file missing") << "questions" << QString() << QByteArray();
  }
  // The first column chooses which page reads the file: the class dialog, the topic list or the
  // preparation. Each is opened directly, without the pages before it.
  void damagedFilesShowAMessage() {
    QFETCH(QString, where);
    QFETCH(QString, file);
    QFETCH(QByteArray, packed);
    ContentFixture fixture;
    fixture.packWithDamaged("main/questions/courses.json", file, packed);
    PracticeRoutes routes;
    Root root(QSize(400, 800));
    root.nav->push(RouteRecorder::stub("Below"));
    // Built by hand, since a fixture has only the files written to it; the id is what leads to the
    // file names used above.
    Course maths;
    maths.id = kMaths;
    maths.course_code = "MATHEMATICS";
    if (where == "classes") {
      SelectClassDialog::showDialog(root.nav.get());
      auto* dialog = openDialog<SelectClassDialog>(root);
      QTRY_VERIFY_WITH_TIMEOUT(dialog->hasFailed(), kWaitMs);
      QVERIFY(visibleChildren<Loading>(dialog).isEmpty());
      QCOMPARE(dialog->findChild<QLabel*>("ClassFailure")->text(), SelectClassDialog::kFailure);
      QPointer<SelectClassDialog> watch = dialog;
      click(visibleChildren<BrandElevatedButton>(dialog, "CloseButton").value(0));
      QTRY_VERIFY_WITH_TIMEOUT(!watch || !watch->isVisible(), kWaitMs);
      QCOMPARE(root.topName(), QString("Below"));
      // The dialog shows its failure in a label of its own and is left with "Close", so the checks
      // for full pages below do not apply to it.
      return;
    }
    QWidget* page = nullptr;
    if (where == "links") {
      auto arg = std::make_shared<SelectPracticeTopicArg>();
      arg->course = maths;
      // The class is set because the links between topics and classes matter only when topics are
      // narrowed down to one class.
      Classification ss1;
      ss1.id = 1;
      ss1.title = "SS 1";
      arg->classification = ss1;
      root.nav->pushNamed("/select-practice-topic-page", arg);
      page = top<SelectPracticeTopicPage>(root);
    } else {
      auto arg = std::make_shared<SelectPracticeTopicArg>();
      arg->course = maths;
      Topic topic;
      topic.id = 251;
      topic.title = "Indices";
      // The topic names one question of session 201, so the page has to read the question file of
      // that session, the one that is damaged or missing.
      QuestionIdentifier id;
      id.id = 1;
      id.course_session_id = 201;
      topic.question_ids = std::vector<QuestionIdentifier>{id};
      arg->addTopic(topic);
      root.nav->pushNamed("/prepare-topic-practice-page", arg);
      page = top<PrepareTopicPracticePage>(root);
    }
    // Both pages must show the same kind of failure: no loading sign, and a button that leads back
    // to the page below.
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(failureView(page), kWaitMs);
    QVERIFY(visibleChildren<Loading>(page).isEmpty());
    click(visibleChildren<QAbstractButton>(failureView(page), "GoBackButton").value(0));
    QCOMPARE(root.topName(), QString("Below"));
  }

  // A topics file that is there and does not read is a failure with "Try again", never "no
  // topics yet"; once it reads, "Try again" shows its topics. A missing one is no topics.
  void anUnreadableTopicsFileIsAFailureWithTryAgain_data() {
    QTest::addColumn<QByteArray>("packed");  // empty: no file
    QTest::addColumn<bool>("fails");
    QTest::newRow("not decryptable") << encryptWithoutPadding(QByteArray(32, 'x')) << true;
    QTest::newRow("not JSON") << pack::encrypt("{not json", contentKey(), contentIv()) << true;
    QTest::newRow("missing") << QByteArray() << false;
  }
  // Tells apart a topics file that cannot be read, which may be repaired and tried again, from one
  // that is not there, which simply means no topics.
  void anUnreadableTopicsFileIsAFailureWithTryAgain() {
    QFETCH(QByteArray, packed);
    QFETCH(bool, fails);
    const QString file = QString("main/questions/course_%1_topics.json").arg(kMaths);
    ContentFixture fixture;
    // Without bytes the path is left empty too, so for the "missing" row no topics file is
    // written.
    fixture.packWithDamaged("main/questions/courses.json", packed.isEmpty() ? QString() : file, packed);
    PracticeRoutes routes;
    Root root(QSize(400, 800));
    auto arg = std::make_shared<SelectPracticeTopicArg>();
    arg->course.id = kMaths;
    arg->course.course_code = "MATHEMATICS";
    root.nav->pushNamed("/select-practice-topic-page", arg);
    auto* page = top<SelectPracticeTopicPage>(root);
    QVERIFY(page);
    StatusSwitch* status = page->status();
    QTRY_VERIFY_WITH_TIMEOUT(!status->isLoading(), kWaitMs);
    if (!fails) {
      QCOMPARE(status->shown(), StatusSwitch::Shown::Empty);
      return;
    }
    QCOMPARE(status->shown(), StatusSwitch::Shown::Failed);
    QVERIFY2(status->failureText().startsWith(SelectPracticeTopicPage::kFailureTitle),
             qPrintable(status->failureText()));
    // The failure text must not also claim that the subject has no topics, as nothing is known
    // about them until the file reads.
    QVERIFY(!status->failureText().contains("no topics"));
    QVERIFY(status->tryAgainButton() && status->tryAgainButton()->isVisible());

    Json topics = Json::array();
    topics.push_back(Json{{"id", 251}, {"course_id", kMaths}, {"title", "Indices"}, {"questions_count", 1}});
    // Puts a good file at the same path while the page is open. "Try again" must therefore read
    // the file anew and not repeat an earlier result.
    fixture.writePacked(file, pack::encrypt(QByteArray::fromStdString(topics.dump()), contentKey(), contentIv()));
    click(status->tryAgainButton());
    QTRY_COMPARE_WITH_TIMEOUT(status->shown(), StatusSwitch::Shown::Content, kWaitMs);
    // The one topic of the repaired file is shown, and the earlier failure is no longer reported.
    QCOMPARE(int(page->topics().size()), 1);
    QVERIFY(!page->hasFailed());
  }

  // A damaged question file leaves out its own session's questions, with a note; the topics'
  // other questions are offered.
  void damagedQuestionFileHidesOnlyItsSession() {
    ContentFixture fixture;
    // The subject list may be empty here, because the page gets its course with the argument.
    fixture.writeSource("main/questions/courses.json", QByteArray("[]"));
    Json questions = Json::array();
    // Makes the ids 20201, 20202 and 20203, all in session 202.
    for (int n = 1; n <= 3; ++n)
      questions.push_back(Json{{"id", 20200 + n},
                               {"course_session_id", 202},
                               {"question", "<p>Q</p>"},
                               {"question_no", n},
                               {"option_a", "a"},
                               {"option_b", "b"},
                               {"option_c", "c"},
                               {"option_d", "d"},
                               {"answer", "A"}});
    fixture.writeSource("main/questions/course_session_202_questions.json", questions);
    fixture.pack();
    // Written after pack(), so these bytes are not packed again and reach the reader just as they
    // are.
    fixture.writePacked("main/questions/course_session_201_questions.json", encryptWithoutPadding(QByteArray(32, 'x')));
    PracticeRoutes routes;
    Root root(QSize(400, 800));
    root.nav->push(RouteRecorder::stub("Below"));
    auto arg = std::make_shared<SelectPracticeTopicArg>();
    arg->course.id = kMaths;
    arg->course.course_code = "MATHEMATICS";
    Topic topic;
    topic.id = 251;
    topic.title = "Indices";
    // Three questions are named. 20101 is lost with session 201, so 20202 and 20203 remain, which
    // is the size of 2 below. 20201 is in the good file but not named, and must not be added.
    topic.question_ids = std::vector<QuestionIdentifier>{{20101, 201}, {20202, 202}, {20203, 202}};
    arg->addTopic(topic);
    root.nav->pushNamed("/prepare-topic-practice-page", arg);
    auto* page = top<PrepareTopicPracticePage>(root);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kWaitMs);
    QVERIFY(!page->hasFailed());
    // The page records which sessions it had to leave out, separately from a failure of the whole
    // page.
    QCOMPARE(page->unreadableSessions(), QList<int>{201});
    QCOMPARE(page->loadedQuestions().at(251).size(), std::size_t(2));
    auto* note = page->findChild<AlertMessage*>("LeftOutQuestions");
    QTRY_VERIFY_WITH_TIMEOUT(note && note->isVisible(), kWaitMs);
    QCOMPARE(note->message(), PrepareTopicPracticePage::kSomeLeftOut);
  }

  void wrongArgumentsOpenTheErrorPage_data() {
    QTest::addColumn<QString>("route");
    QTest::newRow("topics") << "/select-practice-topic-page";
    QTest::newRow("prepare") << "/prepare-topic-practice-page";
    QTest::newRow("flash cards") << "/flash-card-practice-page";
  }
  // Each of these routes expects an argument object of its own type and gets a plain string. The
  // result must be the error page, recognised by its class name, and not a crash or a null.
  void wrongArgumentsOpenTheErrorPage() {
    QFETCH(QString, route);
    PracticeRoutes routes;
    QWidget* page = RouteGenerator::generateRoute({route, QString("main")});
    QVERIFY(page);
    QCOMPARE(page->metaObject()->className(), RouteGenerator::errorPage()->metaObject()->className());
    // The page was made without a window or parent to own it, so the test deletes it itself.
    delete page;
  }
};

WF_REGISTER_TEST(PracticePagesTest)
#include "practice_pages_test.moc"
