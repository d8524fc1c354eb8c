/*
 * Exercises the subject choice page from loading its list to handing an ExamPrepareDto to the next
 * page. The list comes from the content files or from the cache database, so open() waits for the
 * loading to end and init() removes the cached list of "main" before every test; tests that need a
 * cached list seed one. Clicks on row headers change the page's selection, and its order becomes
 * the order of the subjects in the dto. A RouteRecorder catches that dto in place of a real
 * preparation page. The user, the preferences and the clock are shared by the whole process, so
 * changes to them are undone once the page has used them.
 */
#include "components/alert_message.h"
#include "components/brand_buttons.h"
#include "components/outlined_dropdown_button.h"
#include "components/status_blocks.h"
#include "database/cache/cache_db.h"
#include "database/cache/cache_handler.h"
#include "dto/app_global_provider.h"
#include "content_fixture.h"
#include "content_packer.h"
#include "exam_entry_fixture.h"
#include "focus_ring_check.h"
#include "pages/select_exam_course/course_row_display.h"
#include "pages/select_exam_course/select_exam_course_page.h"
#include "pages/select_exam_course/select_exam_course_row.h"
#include "settle.h"
#include "support/responsive/platform_list.h"
#include "test_registry.h"
#include "util/core/clock.h"
#include "util/core/log.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {
// Covers "main" only. Every content type has a key of its own, so a test with another one has to
// clear that entry itself.
const QString kCourseListKey = CacheHandler::courseListKey("main");

void clearCourseCache() { WF_FINISH(CacheDb().deleteByKey(kCourseListKey)); }

// The list is stored while the clock is fixed, so the entry carries writtenAt as its time. The
// write has to finish before the clock is released, or it could be stamped with the real time; the
// release lets the page measure the age against the real present.
void seedCourseCache(const std::vector<Course>& list, const QDateTime& writtenAt) {
  Clock::setFixedForTests(writtenAt);
  WF_FINISH(CacheHandler::instance().setCourseList("main", list));
  Clock::setNowForTests({});
}

// Returns null when the loading does not end within kWaitMs, so a caller can stop with
// QVERIFY(page). A load that ends in failure still returns the page, and hasFailed() tells the two
// apart.
SelectExamCoursePage* open(Root& root, const QString& contentType = "main") {
  root.nav->push(RouteRecorder::stub("Below"));
  auto* page = new SelectExamCoursePage(contentType);
  root.nav->push(page);
  if (!QTest::qWaitFor([&] { return !page->isLoading(); }, kWaitMs)) return nullptr;
  QCoreApplication::processEvents();  // the preselection runs at the next turn
  return page;
}

// The lists build their rows on demand, so all of them are built first; otherwise a subject
// further down would seem to be missing. Returns null for a subject that is not listed.
SelectExamCourseRow* rowOf(SelectExamCoursePage* page, int courseId) {
  for (LazyItemView* view : page->findChildren<LazyItemView*>()) view->buildAll();
  for (SelectExamCourseRow* row : page->rows())
    if (row->course().id == courseId) return row;
  return nullptr;
}

// A tap toggles: it ticks an unticked subject and unticks a ticked one. When there is no row, the
// check returns from this helper alone, with the test marked as failed.
void tap(SelectExamCoursePage* page, int courseId) {
  SelectExamCourseRow* row = rowOf(page, courseId);
  QVERIFY2(row, "no row for the subject");
  QTest::mouseClick(row->header(), Qt::LeftButton);
}

// The ids in the order of the dto's entries, which is the order the preparation page lists them
// in.
QList<int> tabOrder(const ExamPrepareDto& dto) {
  QList<int> ids;
  for (const auto& e : dto.examCourses) ids << e->course.id;
  return ids;
}
}  // namespace

class SelectExamCoursePageTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    openPrefs();
    AppGlobalProvider::instance().resetForTests();
  }
  // Opening the page stores the list it read, so without this a later test would get that copy and
  // not the files.
  void init() { clearCourseCache(); }

  void listBelow800GridFrom800_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("grid");
    QTest::newRow("400x800 list") << QSize(400, 800) << false;
    // 799 and 800 stand on either side of the change, so a limit that is off by one pixel fails
    // one of the two rows.
    QTest::newRow("799 wide list") << QSize(799, 700) << false;
    QTest::newRow("800 wide grid") << QSize(800, 700) << true;
    QTest::newRow("1280x720 grid") << QSize(1280, 720) << true;
  }
  void listBelow800GridFrom800() {
    QFETCH(QSize, size);
    QFETCH(bool, grid);
    Root root(size);
    SelectExamCoursePage* page = open(root);
    QVERIFY(page);
    QCOMPARE(int(page->courses()->size()), 8);
    auto grids = page->findChildren<PlatformGrid*>();
    auto lists = page->findChildren<PlatformList*>();
    // Both kinds are counted, so a view of the other form left behind fails the test too.
    QCOMPARE(grids.size(), grid ? 1 : 0);
    QCOMPARE(lists.size(), grid ? 0 : 1);
    if (grid) QCOMPARE(grids.front()->crossAxisCount(), 3);
    QVERIFY(page->startButton());
    // Start has the same fixed size in the list and in the grid.
    QCOMPARE(page->startButton()->size(), QSize(350, 40));
  }

  // Every stop of Tab on the subject choice shows the ring, at both widths: a subject's line
  // among the drop-downs and Start.
  void keyboardFocusShowsOnEveryControl_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("400x800") << QSize(400, 800);
    QTest::newRow("1280x720") << QSize(1280, 720);
  }
  void keyboardFocusShowsOnEveryControl() {
    QFETCH(QSize, size);
    Root root(size);
    SelectExamCoursePage* page = open(root);
    QVERIFY(page);
    // The preselection gives the first subject its drop-downs, which are Tab stops as well, so it
    // has to be over before the round begins.
    QTRY_VERIFY_WITH_TIMEOUT(page->selection().contains(1), kWaitMs);
    SelectExamCourseRow* row = rowOf(page, 2);  // every row built first
    QVERIFY(row);
    root.nav->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root.nav.get()));
    QCOMPARE(unringedTabStops(root.nav.get()), QStringList());
    const QString fault = focusRingFault(row->header());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void subjectOneStartsTickedWithItsFirstSession() {
    Root root(QSize(1280, 720));
    SelectExamCoursePage* page = open(root);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->selection().contains(1), kWaitMs);
    QCOMPARE(page->selection().size(), 1);
    // The entry as the preselection made it: the subject's first session, 101, with all of its 20
    // questions.
    const ExamCoursePtr e = page->selection().entry(1);
    QCOMPARE(e->course_session->id, 101);
    QCOMPARE(e->num_of_questions, 20);
    SelectExamCourseRow* row = rowOf(page, 1);
    QCOMPARE(row->findChild<CourseRowDisplay*>()->endIcon(), QString("check_box"));
    QVERIFY(row->sessionDropdown());
    QCOMPARE(row->sessionDropdown()->comboBox()->currentText(), QString("2021"));
    // "Random" comes after the real sessions, so it is the last item whatever their number.
    QCOMPARE(row->sessionDropdown()->comboBox()->itemText(row->sessionDropdown()->comboBox()->count() - 1),
             QString("Random"));
    QCOMPARE(row->countDropdown()->comboBox()->count(), 2);  // 10, 20
    // Only a ticked row carries drop-downs.
    QVERIFY(!rowOf(page, 2)->sessionDropdown());
  }

  void tickOrderBecomesTabOrderAndTheSelectionEmpties() {
    RouteRecorder routes;
    Root root(QSize(400, 800));
    SelectExamCoursePage* page = open(root);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->selection().contains(1), kWaitMs);
    // Subject 1 is already ticked, so the order goes 1, then 1 3, then 1 3 2. Unticking 1 leaves 3
    // 2, and ticking it again gives 3 2 1.
    tap(page, 3);
    tap(page, 2);
    tap(page, 1);  // untick and tick again: goes last
    tap(page, 1);
    QTest::mouseClick(page->startButton(), Qt::LeftButton);
    QVERIFY(routes.prepared);
    QCOMPARE(tabOrder(*routes.prepared), (QList<int>{3, 2, 1}));
    QCOMPARE(routes.prepared->contentType, QString("main"));
    QCOMPARE(routes.prepared->username, QString("User"));
    QCOMPARE(routes.prepared->controller->duration, 120);
    QCOMPARE(routes.prepared->controller->mode, QString("exam"));
    QCOMPARE(routes.prepared->controller->shuffle, false);
    // Left unset at this stage, so the preparation page can tell a name nobody has entered from
    // one that was typed.
    QVERIFY(!routes.prepared->controller->username);
    QCOMPARE(root.topName(), QString("FakePreparePage"));
    // Back on the page nothing is ticked, and the preselection is not repeated.
    root.nav->pop();
    // The preselection runs one event turn after loading, so a repeated one would get its chance
    // here before the check.
    QCoreApplication::processEvents();
    QVERIFY(page->selection().isEmpty());
    QCOMPARE(rowOf(page, 1)->findChild<CourseRowDisplay*>()->endIcon(), QString("check_box_outline_blank"));
    // The handed-over entries were not touched by the emptying.
    QCOMPARE(routes.prepared->examCourses.front()->course_session->id, 301);
  }

  void candidateNameComesFromTheCurrentUser() {
    RouteRecorder routes;
    User user("Ada Obi", "08030000000", "adaobi");
    // Set before the page opens and dropped after startExam(), ahead of the checks, so a failing
    // check cannot leave the user to later tests.
    AppGlobalProvider::instance().setUser(user);
    Root root(QSize(1280, 720));
    SelectExamCoursePage* page = open(root);
    QTRY_VERIFY_WITH_TIMEOUT(page->selection().contains(1), kWaitMs);
    page->startExam();
    AppGlobalProvider::instance().resetForTests();
    QVERIFY(routes.prepared);
    QCOMPARE(routes.prepared->username, QString("adaobi"));
  }

  void fifthSubjectIsRefusedWithAMessage() {
    Root root(QSize(1280, 720));
    SelectExamCoursePage* page = open(root);
    QTRY_VERIFY_WITH_TIMEOUT(page->selection().contains(1), kWaitMs);
    // With the preselected subject 1 these make 4, the limit, so subject 5 is the first one too
    // many.
    for (int id : {2, 3, 4}) tap(page, id);
    QCOMPARE(page->selection().size(), 4);
    // Begins after the four accepted ticks, so the message found can only come from the fifth.
    LogCapture log;
    tap(page, 5);
    QVERIFY(log.contains("SnackBar Message: You cannot select more than 4 subjects(s)"));
    QCOMPARE(page->selection().size(), 4);
    QVERIFY(!page->selection().contains(5));
  }

  void nothingTickedIsRefused() {
    RouteRecorder routes;
    Root root(QSize(1280, 720));
    SelectExamCoursePage* page = open(root);
    QTRY_VERIFY_WITH_TIMEOUT(page->selection().contains(1), kWaitMs);
    // Subject 1 is the preselected one, so this single tap empties the selection.
    tap(page, 1);
    QVERIFY(page->selection().isEmpty());
    LogCapture log;
    QTest::mouseClick(page->startButton(), Qt::LeftButton);
    QVERIFY(log.contains("SnackBar Message: Select at least 1 subject"));
    QVERIFY(!routes.prepared);
    QCOMPARE(root.topName(), QString("SelectExamCoursePage"));
  }

  void randomSetsOneHundredAndTheDrawLowersIt() {
    RouteRecorder routes;
    Root root(QSize(1280, 720));
    SelectExamCoursePage* page = open(root);
    QTRY_VERIFY_WITH_TIMEOUT(page->selection().contains(1), kWaitMs);
    SelectExamCourseRow* row = rowOf(page, 1);
    // "Random" is the last choice, at index size - 1.
    chooseIndex(row->sessionDropdown(), int(row->sessionChoices().size()) - 1);
    const ExamCoursePtr e = page->selection().entry(1);
    QVERIFY(e->isRandom);
    QCOMPARE(e->num_of_questions, 100);
    // The count drop-down has to offer the new range of 10 to 100, so it is fetched again from the
    // row and not kept from before the choice.
    QTRY_VERIFY_WITH_TIMEOUT(row->countDropdown(), kWaitMs);
    QCOMPARE(row->countDropdown()->comboBox()->count(), 10);  // 10 to 100
    QCOMPARE(row->countDropdown()->comboBox()->currentText(), QString("100"));
    page->startExam();
    QVERIFY(routes.prepared);
    const ExamCoursePtr drawn = routes.prepared->examCourses.front();
    // The mark stays on after the draw, although a real session is now set; the summary on the
    // preparation page uses it to show "Random" instead of the year.
    QVERIFY(drawn->isRandom);
    // The draw happens at Start and may take either session of the subject, so both ids are
    // accepted.
    QVERIFY(drawn->course_session->id == 101 || drawn->course_session->id == 102);
    // The 100 asked for is lowered to what the drawn session has: the smaller of 100 and 20.
    QCOMPARE(drawn->num_of_questions, 20);  // the drawn session holds 20
  }

  void questionCountChoiceIsKept() {
    RouteRecorder routes;
    Root root(QSize(1280, 720));
    SelectExamCoursePage* page = open(root);
    QTRY_VERIFY_WITH_TIMEOUT(page->selection().contains(1), kWaitMs);
    // Index 0 of the choices 10 and 20, so the 20 set by the preselection becomes 10.
    chooseIndex(rowOf(page, 1)->countDropdown(), 0);
    page->startExam();
    QCOMPARE(routes.prepared->examCourses.front()->num_of_questions, 10);
  }

  void listIsCachedAndReadBackWhileYoung_data() {
    QTest::addColumn<qint64>("ageSeconds");
    QTest::addColumn<bool>("fromCache");
    // (7 * 24 + 23) * 3600 = 687600 seconds is still young; 8 * 24 * 3600 = 691200 is already too
    // old. The hour between them leaves room for the time the test itself takes, which adds to the
    // age.
    QTest::newRow("7 days 23 hours") << qint64((7 * 24 + 23) * 3600) << true;
    QTest::newRow("8 days") << qint64(8 * 24 * 3600) << false;
  }
  void listIsCachedAndReadBackWhileYoung() {
    QFETCH(qint64, ageSeconds);
    QFETCH(bool, fromCache);
    // One subject with a code of its own, against 8 in the files, so the size of the list shows
    // where it came from.
    const Course cached = courseWithSessions(1, "CACHED", {sessionWithCount(101, 1, 20, "2021")});
    seedCourseCache({cached}, QDateTime::currentDateTime().addSecs(-ageSeconds));
    Root root(QSize(1280, 720));
    SelectExamCoursePage* page = open(root);
    QVERIFY(page);
    if (fromCache) {
      QCOMPARE(int(page->courses()->size()), 1);
      QCOMPARE(page->courses()->front().course_code, QString("CACHED"));
    } else {
      QCOMPARE(int(page->courses()->size()), 8);
      // The fresh list replaces the aged one.
      QTRY_VERIFY_WITH_TIMEOUT(
          [] {
            // Storing may end after the list is on screen, so each try reads the cache again until
            // the single seeded subject has given way to the 8 from the files.
            auto list = CacheHandler::instance().getCoursesList("main").result();
            return list && list->size() == 8;
          }(),
          kWaitMs);
    }
  }

  // What is stored is what the list shows: the sessions' years and counts, not their texts.
  void firstVisitStoresTheListAsShown() {
    Root root(QSize(1280, 720));
    SelectExamCoursePage* page = open(root);
    QVERIFY(page);
    std::optional<std::vector<Course>> stored;
    // The assignment is part of the polled expression: every try reads the cache anew, and the
    // last answer stays in stored for the checks below.
    QTRY_VERIFY_WITH_TIMEOUT((stored = CacheHandler::instance().getCoursesList("main").result()).has_value(), kWaitMs);
    QCOMPARE(int(stored->size()), 8);
    QVERIFY(stored->front().course_sessions && !stored->front().course_sessions->empty());
    QCOMPARE(stored->front().course_sessions->front().questions_count,
             page->courses()->front().course_sessions->front().questions_count);
    // The texts and topics are dropped before storing, while the counts the rows need are kept.
    QVERIFY(!stored->front().course_sessions->front().passages);
    QVERIFY(!stored->front().topics);
  }

  // A subject whose sessions file does not read is left out with a note; the others are listed
  // and can be started, and the list is not stored (it would hide the subject for days).
  void damagedSessionsFileHidesOnlyItsSubject_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<QString>("note");  // empty: the failure view
    QTest::newRow("packed with another key") << "key" << QList<int>{1, 3} << "CHM is not listed";
    QTest::newRow("cut short") << "cut" << QList<int>{1, 3} << "CHM is not listed";
    QTest::newRow("two of three") << "two" << QList<int>{3} << "ENG, CHM are not listed";
    QTest::newRow("every one") << "all" << QList<int>{} << "";
  }
  void damagedSessionsFileHidesOnlyItsSubject() {
    QFETCH(QString, damage);
    QFETCH(QList<int>, listed);
    QFETCH(QString, note);
    ContentFixture library;
    Json courses = Json::array();
    for (auto [id, code] : {std::pair{1, "ENG"}, {2, "CHM"}, {3, "BIO"}}) {
      courses.push_back(Json{{"id", id}, {"course_code", code}, {"sessions_count", 1}});
      library.writeSource(
          QString("damaged/questions/course_%1_sessions.json").arg(id),
          Json::array({Json{{"id", id * 10}, {"course_id", id}, {"session", "2019"}, {"questions_count", 4}}}));
    }
    library.writeSource("damaged/questions/courses.json", courses);
    library.pack();
    // Both ways leave a file in place that does not give a list. "cut" is encrypted with the right
    // key but its JSON ends in the middle of an object; the other is valid JSON under a key the
    // reader does not use.
    auto spoil = [&](int id) {
      const QString path = QString("damaged/questions/course_%1_sessions.json").arg(id);
      if (damage == "cut")
        library.writePacked(path, pack::encrypt("[{\"id\":20,\"course_id\":2", contentKey(), contentIv()));
      else library.writePacked(path, pack::encrypt("[]", "another key 1234", contentIv()));
    };
    // Runs after pack(), so that it overwrites the packed copies. Subject 2 is damaged in every
    // row, 1 is added for "two" and "all", and 3 for "all" only.
    spoil(2);
    if (damage == "two" || damage == "all") spoil(1);
    if (damage == "all") spoil(3);
    // init() clears the entry of "main" alone, so this content type is cleared here, for each row.
    WF_FINISH(CacheDb().deleteByKey(CacheHandler::courseListKey("damaged")));

    Root root(QSize(400, 800));
    SelectExamCoursePage* page = open(root, "damaged");
    QVERIFY(page);
    // The page counts as failed only when no subject is left; one that can be read is enough for a
    // list with a note.
    QCOMPARE(page->hasFailed(), note.isEmpty());
    auto* shown = page->findChild<QWidget*>("LeftOutSubjects");
    if (note.isEmpty()) {
      QVERIFY(!shown);
      return;
    }
    QList<int> ids;
    for (const Course& c : *page->courses()) ids << c.id;
    QCOMPARE(ids, listed);
    QVERIFY(shown && shown->isVisible());
    QVERIFY2(static_cast<AlertMessage*>(shown)->message().startsWith(note),
             qPrintable(static_cast<AlertMessage*>(shown)->message()));
    // The ones listed can be chosen.
    const bool before = page->selection().contains(listed.back());
    // The preselection may already have ticked this subject, so the check is that the tap turns
    // its state round, not that it ends up ticked.
    tap(page, listed.back());
    QCOMPARE(page->selection().contains(listed.back()), !before);
    // Nothing stored: the next visit reads the files again.
    auto stored = CacheHandler::instance().getCoursesList("damaged");
    WF_FINISH(stored);
    QVERIFY(!stored.result().has_value());
  }

  void subjectWithoutSessionsIsNeverTicked() {
    // Seeded with the present time, so the page takes this list from the cache. The subject
    // without sessions has id 1, the one that is ticked at the start in the other tests.
    seedCourseCache(
        {courseWithSessions(1, "EMPTY", {}), courseWithSessions(2, "MATHS", {sessionWithCount(201, 2, 20)})},
        QDateTime::currentDateTime());
    Root root(QSize(400, 800));
    SelectExamCoursePage* page = open(root);
    QVERIFY(page);
    QCoreApplication::processEvents();
    QVERIFY(page->selection().isEmpty());  // the preselection skips it too
    tap(page, 1);
    QVERIFY(page->selection().isEmpty());
    QVERIFY(!rowOf(page, 1)->sessionDropdown());
    // The control case: the same tap does tick a subject that has a session, so the refusal above
    // comes from the empty sessions.
    tap(page, 2);
    QVERIFY(page->selection().contains(2));
  }

  void usersOwnSubjectsComeFirst() {
    User user("Ada Obi", "08030000000", "adaobi");
    user.subjects = OrderedMap<QString, QString>();
    // Put in as 5 and then 3, yet 3 is expected first: the user's subjects move to the front but
    // keep the list's own order among themselves, and the rest follow unchanged.
    user.subjects->put("5", "BIOLOGY");
    user.subjects->put("3", "PHYSICS");
    PrefsHandler::saveUser(user);
    Root root(QSize(1280, 720));
    SelectExamCoursePage* page = open(root);
    // The page has read the saved user by now. The subjects are removed before the first check,
    // because a failure there would leave them to reorder the lists of later tests.
    user.subjects.reset();
    PrefsHandler::saveUser(user);
    QVERIFY(page);
    QList<int> ids;
    for (const Course& c : *page->courses()) ids << c.id;
    QCOMPARE(ids, (QList<int>{3, 5, 1, 2, 4, 6, 7, 18}));
  }

  void unreadableListShowsAMessageAndAWayBack() {
    Root root(QSize(1280, 720));
    // A folder that does not exist still ends the loading, so open() returns the page and not
    // null.
    SelectExamCoursePage* page = open(root, "no_such_folder");
    QVERIFY(page);
    QVERIFY(page->hasFailed());
    // The loading block may be gone or merely hidden; either will do.
    QVERIFY(page->findChildren<Loading*>().isEmpty() || !page->findChild<Loading*>()->isVisible());
    auto* title = page->findChild<QLabel*>("LoadFailureTitle");
    QVERIFY(title);
    QCOMPARE(title->text(), SelectExamCoursePage::kLoadFailedTitle);
    auto* back = page->findChild<BrandOutlinedButton*>("GoBackButton");
    QVERIFY(back);
    const int depth = root.nav->depth();
    QTest::mouseClick(back, Qt::LeftButton);
    // Going back removes this page alone, which brings up the stub that open() pushed under it.
    QCOMPARE(root.nav->depth(), depth - 1);
    QCOMPARE(root.topName(), QString("Below"));
  }
};

WF_REGISTER_TEST(SelectExamCoursePageTest)
#include "select_exam_course_page_test.moc"
