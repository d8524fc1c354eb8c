// The study materials from the subject grid to a note and on to practice, on the sample bank.
#include "components/text_pairs.h"
#include "focus_ring_check.h"
#include "pages/study/html_page/display_html_page.h"
#include "pages/study/materials/load_study_materials.h"
#include "pages/study/subjects/course_grid_row_display.h"
#include "pages/study/subjects/list_courses_grid_page.h"
#include "pages/study/subjects/list_topics_page.h"
#include "study_pages_fixture.h"
#include "support/html/html_display.h"
#include "support/html/html_text_view.h"
#include "support/html/inline_piece.h"
#include "test_registry.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

using namespace wf;
using namespace wf::test;

namespace {

constexpr int kTrigonometry = 255;  // its note holds a table, an image and formulas
constexpr int kEconomics = 6;
// This topic belongs to kEconomics, so the two ids have to be changed together.
constexpr int kEmptyNote = 658;

// Serves both the narrow and the wide tile class, which only need a course(). Returning QWidget*
// gives both calls one type, so they can stand in the same conditional expression.
template <class Tile>
QWidget* tileFor(QWidget* page, int courseId) {
  for (Tile* tile : visibleChildren<Tile>(page))
    if (tile->course().id == courseId) return tile;
  return nullptr;
}

// The row is found by position: the topic at index i in topics() is taken to be the i-th TopicRow,
// so the page must show its topics in that order. An unknown id, or a row that was not built,
// gives nullptr.
QWidget* topicRow(ListTopicsPage* page, int topicId) {
  buildAllItems(page);
  const auto rows = visibleChildren<TapCard>(page, "TopicRow");
  for (int i = 0; i < int(page->topics().size()); ++i)
    if (page->topics()[std::size_t(i)].id == topicId) return rows.value(i);
  return nullptr;
}

// Reads the bank directly and so gives the tests a topic without opening any page. An id the
// subject does not have yields a default Topic, not an error.
Topic sampleTopic(int courseId, int topicId) {
  for (const Topic& t : FileReaderJson("main").getTopics(courseId).result())
    if (t.id == topicId) return t;
  return {};
}

}  // namespace

// The tests follow the way from the subject grid through the topic list to a note and its Practice
// button, either by clicking through the pages or by calling the static steps of
// LoadStudyMaterials directly. The fake practice route keeps the arguments it was opened with in
// StudyRoutes, and Messages collects the texts shown to the user. A step that succeeds is
// therefore seen in the page on top, and a refused one in an unchanged page and one message.
class MaterialsTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls this after each test function and each data row. The recorder is set through a
  // static function and would outlive the test that set it, so an empty one is put back.
  void cleanup() { DisplayHtmlPage::setStreakRecorderForTests({}); }

  void fromTheGridToANoteAndOnToPractice_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("narrow") << QSize(400, 800);
    QTest::newRow("wide") << QSize(1280, 720);
  }
  void fromTheGridToANoteAndOnToPractice() {
    QFETCH(QSize, size);
    StudyRoutes routes;
    Messages messages;
    Root root(size);
    // The materials are opened from a current page, so the stack needs one first.
    root.nav->push(RouteRecorder::stub("Home"));
    LoadStudyMaterials().run(root.nav->currentPage());
    auto* grid = top<ListCoursesGridPage>(root);
    QVERIFY(grid);
    QCOMPARE(grid->detail().title, QString("Study Materials"));
    QCOMPARE(grid->detail().contentType, QString("main"));
    QTRY_VERIFY_WITH_TIMEOUT(grid->isLoaded(), kWaitMs);
    buildAllItems(grid);
    const bool wide = size.width() >= 600;
    // The tile class depends on the width, so looking for the wrong one would find nothing to
    // click.
    click(wide ? tileFor<CourseGridRowDisplayExt>(grid, kMathematics)
               : tileFor<CourseGridRowDisplay>(grid, kMathematics));

    auto* topics = top<ListTopicsPage>(root);
    QVERIFY(topics);
    QCOMPARE(topics->detail().title, QString("Study Materials for MATHEMATICS"));
    QTRY_VERIFY_WITH_TIMEOUT(!topics->isLoading(), kWaitMs);
    click(topicRow(topics, kTrigonometry));

    auto* note = top<DisplayHtmlPage>(root);
    QVERIFY(note);
    QCOMPARE(note->pageFile().title, QString("Trigonometry"));
    QCOMPARE(note->pageFile().subtitle.value_or(QString()), QString("Mathematics"));
    QCOMPARE(note->pageFile().type, HtmlPageType::study_note);
    // There is no waiting here, unlike for a novel's summary: the note's content came with its
    // topic, so the page must be ready at once.
    QVERIFY(!note->isLoading());
    QVERIFY(note->display());
    // The note's table, picture and formulas are all drawn.
    QVERIFY(piecesIn<html::ImagePiece>(note->display()) >= 1);
    QVERIFY(piecesIn<html::MathPiece>(note->display()) >= 1);
    bool hasTable = false;
    // Walks through every text block of every view; currentTable() is non-null only for a cursor
    // inside a table, so one such block is enough.
    for (html::HtmlTextView* v : note->display()->textViews())
      for (QTextBlock b = v->document()->begin(); b.isValid(); b = b.next())
        if (QTextCursor(b).currentTable()) hasTable = true;
    QVERIFY(hasTable);

    const auto practice = visibleChildren<QPushButton>(note, "PracticeButton");
    QCOMPARE(practice.size(), 1);
    QCOMPARE(practice.first()->text(), QString("Practice"));
    click(practice.first());
    // The fake page's name shows that the route was taken, and the checks below look at the
    // arguments it received.
    QCOMPARE(root.topName(), QString("FakePrepareTopicPractice"));
    QVERIFY(routes.practice);
    QCOMPARE(routes.practice->contentType, QString("main"));
    QCOMPARE(routes.practice->course.id, kMathematics);
    QVERIFY(!routes.practice->classification);
    // Exactly one topic may be chosen, the one whose note was open, and not the whole subject.
    QCOMPARE(routes.practice->topics.size(), std::size_t(1));
    QCOMPARE(routes.practice->topics.begin()->second.id, kTrigonometry);
    QVERIFY(messages.texts.isEmpty());
  }

  // The note's "Practice" on the app bar shows the ring when Tab reaches it, in a shade that
  // stands out from the bar it is on at each width.
  void practiceShowsTheKeyboardFocus_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("narrow") << QSize(400, 800);
    QTest::newRow("wide") << QSize(1280, 720);
  }
  void practiceShowsTheKeyboardFocus() {
    QFETCH(QSize, size);
    StudyRoutes routes;
    Root root(size);
    root.nav->push(RouteRecorder::stub("Home"));
    // Opening the note directly leaves out the grid and the topic list, which have no part in the
    // focus check.
    LoadStudyMaterials::onTopicSelected(root.nav->currentPage(), sampleTopic(kMathematics, kTrigonometry), 0,
                                        FileReaderJson("main").getCourse(kMathematics).result());
    auto* note = top<DisplayHtmlPage>(root);
    QVERIFY(note);
    QPushButton* practice = visibleChildren<QPushButton>(note, "PracticeButton").value(0);
    QVERIFY(practice);
    root.nav->activateWindow();
    // Qt gives keyboard focus only to widgets in the active window, so the ring cannot be checked
    // before the window is active.
    QVERIFY(QTest::qWaitForWindowActive(root.nav.get()));
    // The check answers with a description of what is wrong, or an empty string, which lets the
    // failure message name the cause.
    const QString fault = focusRingFault(practice->parentWidget(), practice);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The bar has a different fill on each side of 600, and the ring must have been styled against
    // the one actually beneath it.
    const QColor bar = size.width() >= 600 ? pairs::kWideBar.fillColour() : pairs::kNarrowBar.fillColour();
    QCOMPARE(FocusRing::of(practice->parentWidget())->style().under, bar);
  }

  void eachNoteOpensItsOwnPage() {
    StudyRoutes routes;
    Root root(QSize(400, 800));
    root.nav->push(RouteRecorder::stub("Home"));
    LoadStudyMaterials::onCourseSelected(root.nav->currentPage(),
                                         FileReaderJson("main").getCourse(kMathematics).result());
    auto* topics = top<ListTopicsPage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(!topics->isLoading(), kWaitMs);
    click(topicRow(topics, kTrigonometry));
    // Going back may delete this page. The QPointer then becomes null, so the later comparison
    // never uses a dangling pointer.
    QPointer<DisplayHtmlPage> first = top<DisplayHtmlPage>(root);
    QVERIFY(first);
    clickBack(first);
    // The same object is expected, so going back must uncover the existing list and not build a
    // new one.
    QCOMPARE(top<ListTopicsPage>(root), topics);
    click(topicRow(topics, 251));
    auto* second = top<DisplayHtmlPage>(root);
    QVERIFY(second && second != first.data());
    QCOMPARE(second->pageFile().title, sampleTopic(kMathematics, 251).title);
    // Practice from the second note picks only its topic, whatever was opened before.
    click(visibleChildren<QPushButton>(second, "PracticeButton").value(0));
    QCOMPARE(routes.practice->topics.size(), std::size_t(1));
    // The first note was for kTrigonometry, so a selection kept from it would show up here as a
    // wrong id or a second topic.
    QCOMPARE(routes.practice->topics.begin()->second.id, 251);
  }

  void topicWithoutContentIsRefused() {
    StudyRoutes routes;
    Messages messages;
    Root root(QSize(400, 800));
    root.nav->push(RouteRecorder::stub("Home"));
    LoadStudyMaterials::onCourseSelected(root.nav->currentPage(),
                                         FileReaderJson("main").getCourse(kEconomics).result());
    auto* topics = top<ListTopicsPage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(!topics->isLoading(), kWaitMs);
    // Checked separately so that a change in the sample bank is reported as such and not as a
    // failed refusal.
    QVERIFY2(topicRow(topics, kEmptyNote), "the sample bank's topic without a note is missing");
    click(topicRow(topics, kEmptyNote));
    // The list is still on top, so no note page was opened for the empty topic.
    QCOMPARE(top<ListTopicsPage>(root), topics);
    QCOMPARE(messages.texts, QStringList{"No content available yet. Please checkout for future update"});
  }

  // A note whose topic names no questions opens no practice with nothing in it.
  void practiceWithoutQuestionsOpensNothing_data() {
    QTest::addColumn<bool>("listed");  // an empty list of questions, or none at all
    QTest::newRow("empty list") << true;
    QTest::newRow("no list") << false;
  }
  void practiceWithoutQuestionsOpensNothing() {
    QFETCH(bool, listed);
    StudyRoutes routes;
    Messages messages;
    Root root(QSize(400, 800));
    root.nav->push(RouteRecorder::stub("Home"));
    Topic topic = sampleTopic(kMathematics, kTrigonometry);
    // The topic must have questions to begin with, so that it is the replacement below that makes
    // practice impossible.
    QVERIFY(topic.question_ids && !topic.question_ids->empty());
    topic.question_ids = listed ? std::make_optional(std::vector<QuestionIdentifier>{}) : std::nullopt;
    LoadStudyMaterials::practice(root.nav->currentPage(), topic,
                                 FileReaderJson("main").getCourse(kMathematics).result());
    // Nothing was pushed over the stub, and the fake route received no arguments.
    QCOMPARE(root.topName(), QString("Home"));
    QVERIFY(!routes.practice);
    QCOMPARE(messages.texts, QStringList{LoadStudyMaterials::kNoQuestionsMessage});
  }

  void missingContentIsRefusedToo() {
    Messages messages;
    Topic topic;
    topic.id = 1;
    topic.title = "Empty";
    // The topic's content is never set, and no page is passed either, so the refusal has to come
    // before anything needs the page.
    LoadStudyMaterials::onTopicSelected(nullptr, topic, 0, Course());
    QCOMPARE(messages.texts, QStringList{LoadStudyMaterials::kNoContentMessage});
  }

  void subtitleFromTheNestedSubject_data() {
    QTest::addColumn<QString>("courseTitle");  // "-" : no nested subject; "" : nested without title
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("course title") << "Use of English"
                                  << "Use of English";
    // With no course title the subtitle falls back to the nested subject's course_code, set to
    // "ENGLISH" below.
    QTest::newRow("no course title") << ""
                                     << "ENGLISH";
    QTest::newRow("no nested subject") << "-"
                                       << "";
  }
  void subtitleFromTheNestedSubject() {
    QFETCH(QString, courseTitle);
    QFETCH(QString, subtitle);
    Topic topic;
    topic.id = 42;
    topic.title = "Comprehension";
    topic.content = "<p>Read.</p>";
    // The column holds a plain string, and "" already stands for a subject without a title, so a
    // separate mark is needed for having no subject.
    if (courseTitle != "-") {
      Course nested;
      nested.id = 1;
      nested.course_code = "ENGLISH";
      if (!courseTitle.isEmpty()) nested.course_title = courseTitle;
      topic.course = nested;
    }
    // The subject passed alongside is empty, so a subtitle can only come from the one nested in
    // the topic.
    const auto file = LoadStudyMaterials::getHtmlPageFile(topic, Course());
    // An absent subtitle and an empty one count as the same here.
    QCOMPARE(file->subtitle.value_or(QString()), subtitle);
    StudyRoutes routes;
    Root root(QSize(400, 800));
    root.nav->pushNamed("/display-html-page", file);
    auto* page = top<DisplayHtmlPage>(root);
    QVERIFY(page);
    QCOMPARE(page->display()->plainText().trimmed(), QString("Read."));
    QStringList texts;
    for (QLabel* l : visibleChildren<QLabel>(page)) texts << l->text();
    QVERIFY(texts.contains("Comprehension"));
    // An empty subtitle is not searched for, as contains("") would demand a label with no text.
    if (!subtitle.isEmpty()) QVERIFY(texts.contains(subtitle));
  }

  void noteImagesResolveToTheTopicsFolder() {
    const Topic trig = sampleTopic(kMathematics, kTrigonometry);
    const auto file = LoadStudyMaterials::getHtmlPageFile(trig, Course());
    QVERIFY(file->imageResolver);
    // The address ends in a full file name, so "graph1.png" is kept, the second argument "x" is
    // ignored, and the topic's id 255 goes in front.
    QCOMPARE(file->imageResolver("https://bank.example/uploads/graph1.png", "x"),
             QString("assets/content/main/images/topic255_graph1.png"));
    // Here the address ends in "picture", without an extension, and the name comes from the second
    // argument, again with the topic's prefix.
    QCOMPARE(file->imageResolver("https://bank.example/uploads/picture", "unit_circle.png"),
             QString("assets/content/main/images/topic255_unit_circle.png"));
  }
};

WF_REGISTER_TEST(MaterialsTest)
#include "materials_test.moc"
