// The subject grid, the subject list and the topic list on the sample bank, and what each shows
// when the content cannot be read.
#include "components/elided_label.h"
#include "components/icons.h"
#include "components/status_blocks.h"
#include "content_fixture.h"
#include "content_packer.h"
#include "pages/study/subjects/course_grid_row_display.h"
#include "pages/study/subjects/list_courses_grid_page.h"
#include "pages/study/subjects/list_courses_page.h"
#include "pages/study/subjects/list_topics_page.h"
#include "pages/study/subjects/subject_tiles.h"
#include "study_pages_fixture.h"
#include "test_registry.h"

#include <QLabel>

using namespace wf;
using namespace wf::test;

namespace {

// Opens the subject grid, the subject list and the topic list by route, clicks their tiles and
// rows, and compares what they show with what FileReaderJson returns for the same bank. Each page
// gets a detail record whose onSelect writes into a Chosen held by the test, so a click is
// recorded and no further page opens. The pages read in the background, so a test waits for the
// loaded state before looking at tiles or rows, and PoolHold is used where the read must still be
// pending. Damaged content is packed before the page opens.
constexpr int kGovernment = 7;  // a sample subject without topics

// Choices in the order they were made. The callbacks hold a reference to this object, so it must
// still exist whenever a tile or row is clicked.
struct Chosen {
  std::vector<Course> courses;
  std::vector<std::pair<int, int>> topics;  // topic id, index
};

// The callback copies the chosen subject but refers to the caller's Chosen, so the record must not
// be used for clicks after that object is gone.
std::shared_ptr<ListCourseDetail> courseDetail(Chosen& chosen, const QString& title = "Study Materials") {
  auto detail = std::make_shared<ListCourseDetail>();
  detail->contentType = "literature";  // carried, not read: the pages read the main folder
  detail->title = title;
  detail->onSelect = [&chosen](QWidget*, const Course& c) { chosen.courses.push_back(c); };
  return detail;
}

std::shared_ptr<ListTopicDetail> topicDetail(Chosen& chosen, const Course& course) {
  auto detail = std::make_shared<ListTopicDetail>();
  detail->contentType = "main";
  detail->title = "Study Materials for " + course.course_code;
  detail->course = course;
  // Keeps the index beside the id, so a test can tell a wrong topic from a right topic reported
  // with a wrong position.
  detail->onSelect = [&chosen](QWidget*, const Topic& t, int i) { chosen.topics.emplace_back(t.id, i); };
  return detail;
}

// Finds a tile by its subject's id, so callers do not depend on the order of the children. Gives
// null when no visible tile has that id.
template <class Tile>
Tile* tileOf(QWidget* page, int courseId) {
  for (Tile* tile : visibleChildren<Tile>(page))
    if (tile->course().id == courseId) return tile;
  return nullptr;
}

// Reads the list afresh and gives a default Course when the id is not there.
Course sampleCourseById(int id) {
  for (const Course& c : FileReaderJson("main").listCourses().result())
    if (c.id == id) return c;
  return {};
}

}  // namespace

class SubjectPagesTest : public QObject {
  Q_OBJECT
  // A fixed wait: an answer coming after its page closed has come by then.
  static constexpr int kLateAnswerMs = 200;
 private slots:
  void gridFormsAtTheBreakpoint_data() {
    QTest::addColumn<int>("width");
    // 599 and 600 lie on either side of the change from the narrow form to the wide one.
    QTest::newRow("599") << 599;
    QTest::newRow("600") << 600;
    QTest::newRow("1280") << 1280;
  }
  void gridFormsAtTheBreakpoint() {
    QFETCH(int, width);
    StudyRoutes routes;
    Root root(QSize(width, 800));
    Chosen chosen;
    root.nav->pushNamed("/list-courses-grid-page", courseDetail(chosen));
    auto* page = top<ListCoursesGridPage>(root);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), kWaitMs);
    // Comes before the counts below, which expect a tile for every subject and not just for those
    // in view.
    buildAllItems(page);
    const auto files = FileReaderJson("main").listCourses().result();
    const bool wide = width >= 600;
    const auto narrow = visibleChildren<CourseGridRowDisplay>(page);
    const auto ext = visibleChildren<CourseGridRowDisplayExt>(page);
    // Exactly one of the two tile classes may appear: its count equals the number of subjects and
    // the other's is zero.
    QCOMPARE(int(narrow.size()), wide ? 0 : int(files.size()));
    QCOMPARE(int(ext.size()), wide ? int(files.size()) : 0);
    QCOMPARE(visibleChildren<QLabel>(page, "GridHeading").size(), wide ? 1 : 0);
    if (wide) {
      QCOMPARE(visibleChildren<QLabel>(page, "GridHeading")
                   .first()
                   ->text()
                   .contains("UTME&nbsp;Study&nbsp;Materials&nbsp;&nbsp;&nbsp;-"),
               true);
    } else {
      for (CourseGridRowDisplay* tile : narrow) QCOMPARE(tile->size(), QSize(145, 145));
    }
    // Colours: the edition's primary 500 and accent 500 by the form's rule, in file order.
    for (int i = 0; i < int(files.size()); ++i) {
      // The two forms colour the same index differently: tile 2 takes the second colour in the
      // narrow form and the first in the wide one.
      const bool first = wide ? SubjectTiles::wideUsesFirstColour(i) : SubjectTiles::narrowUsesFirstColour(i);
      const QColor expected = first ? page->colours().first : page->colours().second;
      // Both tile classes are cast to TapCard, the common base through which the border is read.
      TapCard* tile = wide ? static_cast<TapCard*>(tileOf<CourseGridRowDisplayExt>(page, files[i].id))
                           : static_cast<TapCard*>(tileOf<CourseGridRowDisplay>(page, files[i].id));
      QVERIFY(tile);
      QCOMPARE(tile->style().border.value(), expected);
    }
  }

  void narrowWrapKeepsTilesInsideTheWindow() {
    StudyRoutes routes;
    Root root(QSize(400, 800));
    Chosen chosen;
    root.nav->pushNamed("/list-courses-grid-page", courseDetail(chosen));
    auto* page = top<ListCoursesGridPage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), kWaitMs);
    // Lets posted layout requests run, so the positions read below are the final ones.
    QCoreApplication::processEvents();
    const auto tiles = visibleChildren<CourseGridRowDisplay>(page);
    QVERIFY(tiles.size() >= 2);
    // Two to a run at 400: the second tile beside the first, the third below them.
    QCOMPARE(tiles[1]->y(), tiles[0]->y());
    QVERIFY(tiles[2]->y() >= tiles[0]->y() + 145 + 10);
    // QRect's right() is the last column inside the rectangle, x + width - 1, so a tile touching
    // the parent's edge still passes the strict comparison.
    for (CourseGridRowDisplay* t : tiles) QVERIFY(t->geometry().right() < t->parentWidget()->width());
  }

  // From 600 the grid takes no more columns than leave every code whole, and the page fits
  // its window (at 700 five columns cut "MATHEMATICS" to "MATHE…" and the heading widened it).
  void wideGridShowsEveryCodeWhole_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("600") << 600 << 2;
    QTest::newRow("700") << 700 << 2;
    QTest::newRow("1000") << 1000 << 4;
    QTest::newRow("1280") << 1280 << 5;
  }
  void wideGridShowsEveryCodeWhole() {
    QFETCH(int, width);
    QFETCH(int, columns);
    StudyRoutes routes;
    Root root(QSize(width, 800));
    Chosen chosen;
    root.nav->pushNamed("/list-courses-grid-page", courseDetail(chosen));
    auto* page = top<ListCoursesGridPage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), kWaitMs);
    buildAllItems(page);
    // Content with a larger minimum width would push the window wider than asked, so an unchanged
    // width shows that the page fits.
    QCOMPARE(root.nav->width(), width);
    auto* grid = page->findChild<ListCoursesGridExt*>()->grid();
    QCOMPARE(grid->crossAxisCount(), columns);
    const auto codes = visibleChildren<ElidedLabel>(page, "CourseCode");
    QVERIFY(codes.size() >= 8);
    // text() is what the label shows and fullText() the whole code; they are equal only when
    // nothing was cut.
    for (ElidedLabel* code : codes) QCOMPARE(code->text(), code->fullText());
  }

  void gridRefusesASubjectWithoutTopics_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("narrow") << QSize(400, 800);
    QTest::newRow("wide") << QSize(1280, 720);
  }
  void gridRefusesASubjectWithoutTopics() {
    QFETCH(QSize, size);
    StudyRoutes routes;
    Messages messages;
    Root root(size);
    Chosen chosen;
    root.nav->pushNamed("/list-courses-grid-page", courseDetail(chosen));
    auto* page = top<ListCoursesGridPage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), kWaitMs);
    buildAllItems(page);
    const bool wide = size.width() >= 600;
    // Hides which tile class the current form uses, so the clicks below read the same for both
    // sizes.
    auto tile = [&](int id) -> QWidget* {
      return wide ? static_cast<QWidget*>(tileOf<CourseGridRowDisplayExt>(page, id))
                  : static_cast<QWidget*>(tileOf<CourseGridRowDisplay>(page, id));
    };
    // Checked before the click, so a change in the sample bank is reported as such and not as a
    // failed refusal.
    QVERIFY2(tile(kGovernment), "the sample bank's subject without topics is not on the grid");
    QCOMPARE(sampleCourseById(kGovernment).topics_count, 0);
    click(tile(kGovernment));
    // A refusal has two halves: the user sees one message, and the callback is not called.
    QCOMPARE(messages.texts, QStringList{"No topics available yet."});
    QVERIFY(chosen.courses.empty());
    click(tile(kMathematics));
    QCOMPARE(int(chosen.courses.size()), 1);
    QCOMPARE(chosen.courses[0].course_code, QString("MATHEMATICS"));
    // Still one message, the earlier refusal: opening a subject with topics adds none.
    QCOMPARE(messages.texts.size(), 1);
  }

  void listOpensEverySubject_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("list") << QSize(400, 800);
    QTest::newRow("grid from 800") << QSize(1280, 720);
  }
  void listOpensEverySubject() {
    QFETCH(QSize, size);
    StudyRoutes routes;
    Messages messages;
    Root root(size);
    Chosen chosen;
    root.nav->pushNamed("/list-courses-page", courseDetail(chosen, "Select Subject"));
    auto* page = top<ListCoursesPage>(root);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), kWaitMs);
    buildAllItems(page);
    const auto rows = visibleChildren<TapCard>(page, "CourseListRow");
    QCOMPARE(int(rows.size()), int(FileReaderJson("main").listCourses().result().size()));
    // The corner radius changes at 600, apart from the grid form that starts at 800. The two sizes
    // used give 3 at 400 and 15 at 1280.
    QCOMPARE(rows.first()->style().radius, size.width() < 600 ? 3 : 15);
    TapCard* government = nullptr;
    // The rows share one class and one object name, so the subject's id is read from a property
    // set on each row.
    for (TapCard* row : rows)
      if (row->property("courseId").toInt() == kGovernment) government = row;
    click(government);
    QCOMPARE(int(chosen.courses.size()), 1);
    QCOMPARE(chosen.courses[0].id, kGovernment);
    // The same subject that the grid refuses is opened from the list, without a message.
    QVERIFY(messages.texts.isEmpty());
  }

  void topicsLoadInFileOrder() {
    StudyRoutes routes;
    Root root(QSize(400, 800));
    Chosen chosen;
    const Course maths = sampleCourseById(kMathematics);
    {
      // The hold lasts until the end of this block. Once it is released the read can go on, and
      // the wait below can succeed.
      PoolHold hold;  // the read waits: the page shows its spinner meanwhile
      WF_VERIFY_POOL_HELD(hold);
      root.nav->pushNamed("/list-topics-page", topicDetail(chosen, maths));
      auto* waiting = top<ListTopicsPage>(root);
      QVERIFY(waiting && waiting->isLoading());
      QCOMPARE(waiting->findChildren<Loading*>().size(), 1);
    }
    auto* page = top<ListTopicsPage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kWaitMs);
    buildAllItems(page);
    const auto expected = FileReaderJson("main").getTopics(kMathematics).result();
    QStringList titles;
    for (QLabel* l : visibleChildren<QLabel>(page, "TopicTitle")) titles << l->text();
    QStringList wanted;
    for (const Topic& t : expected) wanted << t.title;
    // Compares whole lists, so a missing, repeated or misplaced title fails as well as a wrong
    // one.
    QCOMPARE(titles, wanted);
    const auto icons = visibleChildren<IconView>(page, "TopicIcon");
    QCOMPARE(icons.first()->glyphName(), QString("calculate"));
    // The fourth row, index 3. value() gives null instead of reading past the end if there are
    // fewer rows.
    click(visibleChildren<TapCard>(page, "TopicRow").value(3));
    QCOMPARE(int(chosen.topics.size()), 1);
    QCOMPARE(chosen.topics[0], std::make_pair(expected[3].id, 3));
  }

  // No topics file belongs to subject 999. That counts as a subject without topics, so the page
  // ends loaded and empty, with no failure view; only a file that is there but cannot be read is a
  // failure.
  void subjectWithoutTopicsFileShowsAnEmptyList() {
    StudyRoutes routes;
    Root root(QSize(400, 800));
    Chosen chosen;
    Course ghost;
    ghost.id = 999;
    ghost.course_code = "ASTRONOMY";
    root.nav->pushNamed("/list-topics-page", topicDetail(chosen, ghost));
    auto* page = top<ListTopicsPage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kWaitMs);
    QVERIFY(!page->hasFailed());
    QVERIFY(page->topics().empty());
    QVERIFY(!failureView(page));
  }

  // Damaged libraries: each page shows its message and "Go Back" instead of staying empty.
  void damagedContentShowsAMessage_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("packed");
    QTest::addColumn<QString>("title");
    QTest::newRow("grid, subjects not Base64")
        << "/list-courses-grid-page"
        << "main/questions/courses.json" << QByteArray("not base64!") << "The subjects could not be loaded";
    QTest::newRow("list, subjects missing")
        << "/list-courses-page" << QString() << QByteArray() << "The subjects could not be loaded";
    // This text is valid Base64 and gets as far as decryption, but the plain bytes end in 'x' with
    // no padding, so it fails one step later than the first row.
    QTest::newRow("grid, subjects bad padding")
        << "/list-courses-grid-page"
        << "main/questions/courses.json" << encryptWithoutPadding(QByteArray(32, 'x'))
        << "The subjects could not be loaded";
    // Encrypted properly with the content key, so it decrypts and fails only when the JSON is
    // parsed.
    QTest::newRow("topics not JSON") << "/list-topics-page"
                                     << "main/questions/course_2_topics.json"
                                     << pack::encrypt("{not json", contentKey(), contentIv())
                                     << "The topics could not be loaded";
  }
  void damagedContentShowsAMessage() {
    QFETCH(QString, route);
    QFETCH(QString, file);
    QFETCH(QByteArray, packed);
    QFETCH(QString, title);
    // Declared before the Root and so destroyed after it: the damaged content stays in place for
    // as long as the page exists.
    ContentFixture fixture;
    fixture.packWithDamaged("main/questions/classes.json", file, packed);
    StudyRoutes routes;
    Root root(QSize(400, 800));
    Chosen chosen;
    // Gives "Go Back" a page to return to, whose name is checked at the end.
    root.nav->push(RouteRecorder::stub("Below"));
    // Filled in by hand, so the test does not need a subject list from the damaged bank. Id 2
    // matches the file "course_2_topics.json" in the table.
    Course maths;
    maths.id = 2;
    maths.course_code = "MATHEMATICS";
    if (route == "/list-topics-page") root.nav->pushNamed(route, topicDetail(chosen, maths));
    else root.nav->pushNamed(route, courseDetail(chosen));
    QWidget* page = root.nav->currentPage();
    QTRY_VERIFY_WITH_TIMEOUT(failureView(page), kWaitMs);
    QCOMPARE(failureView(page)->title(), title);
    // The spinner must be gone too, or the page would seem to be loading behind its message.
    QVERIFY(visibleChildren<Loading>(page).isEmpty());
    click(visibleChildren<QAbstractButton>(failureView(page), "GoBackButton").value(0));
    QCOMPARE(root.topName(), QString("Below"));
  }

  void closedBeforeTheTopicsArriveHearsNothing() {
    StudyRoutes routes;
    Root root(QSize(400, 800));
    Chosen chosen;
    root.nav->push(RouteRecorder::stub("Below"));
    {
      PoolHold hold;  // the read is queued and cannot finish before the page is gone
      WF_VERIFY_POOL_HELD(hold);
      root.nav->pushNamed("/list-topics-page", topicDetail(chosen, sampleCourseById(kMathematics)));
      // A QPointer becomes null when its object is destroyed. If pop() has already deleted the
      // page, the delete below does nothing; if not, it removes the page now, while the read is
      // still held.
      QPointer<QWidget> page = root.nav->currentPage();
      QVERIFY(qobject_cast<ListTopicsPage*>(page));
      root.nav->pop();
      delete page.data();
    }
    // The wait runs the event loop, so a late answer is delivered now. One that still reached for
    // the deleted page would show up here.
    QTest::qWait(kLateAnswerMs);  // the read finishes into a closed page
    QCOMPARE(root.topName(), QString("Below"));
    QVERIFY(chosen.topics.empty());
  }
};

WF_REGISTER_TEST(SubjectPagesTest)
#include "subject_pages_test.moc"
