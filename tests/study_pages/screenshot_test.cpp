// Pictures of every study page for looking at; runs only when WF_SCREENSHOT_DIR names a folder.
#include "pages/study/html_page/display_html_page.h"
#include "pages/study/literature/list_literature_novels.h"
#include "pages/study/literature/list_tlc_chapters.h"
#include "pages/study/materials/load_study_materials.h"
#include "pages/study/subjects/list_courses_grid_page.h"
#include "pages/study/subjects/list_courses_page.h"
#include "pages/study/subjects/list_topics_page.h"
#include "screenshots.h"
#include "study_pages_fixture.h"
#include "test_registry.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace wf;
using namespace wf::test;

// Walks one navigator through the study pages at each window size and keeps a picture of every
// stop, checking little beyond that each page has loaded. Some pages are opened by route name,
// others by calling the handlers a tap would lead to. All steps share one Root, so the order of
// pushes and pops matters: the grid and the topic list must still be alive when they are handed to
// those handlers. Where a page loads its content, the wait for it comes before the picture.
class StudyPagesScreenshots : public QObject {
  Q_OBJECT
  static void save(Root& root, const QString& name) {
    // The wait runs the event loop, so layouts and paints still pending are carried out before the
    // picture is taken.
    QTest::qWait(150);
    keepShot(root.nav.get(), name);
  }
  // Searches the subject's topics by id; an id that is not among them gives a default Topic, not a
  // failed test.
  static Topic topic(int courseId, int id) {
    for (const Topic& t : FileReaderJson("main").getTopics(courseId).result())
      if (t.id == id) return t;
    return {};
  }

 private slots:
  void pages_data() { addSizeRows(); }
  void pages() {
    QFETCH(QSize, size);
    WF_NEEDS_SCREENSHOT_FOLDER();
    const QString tag = sizeTag(size);
    StudyRoutes routes;
    Root root(size);
    root.nav->push(RouteRecorder::stub("Home"));

    LoadStudyMaterials().run(root.nav->currentPage());
    auto* grid = top<ListCoursesGridPage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(grid->isLoaded(), kWaitMs);
    save(root, "study_grid_" + tag);

    // No onSelect is set, because no row of this page is tapped.
    auto detail = std::make_shared<ListCourseDetail>();
    detail->title = "Practice by Topic";
    root.nav->pushNamed("/list-courses-page", detail);
    QTRY_VERIFY_WITH_TIMEOUT(top<ListCoursesPage>(root)->isLoaded(), kWaitMs);
    save(root, "study_list_" + tag);
    root.nav->pop();

    const Course maths = FileReaderJson("main").getCourse(2).result();
    // The handler is called directly, with the grid as the page the choice came from; the list
    // page was popped above, so the grid is on top again.
    LoadStudyMaterials::onCourseSelected(grid, maths);
    auto* topics = top<ListTopicsPage>(root);
    QTRY_VERIFY_WITH_TIMEOUT(!topics->isLoading(), kWaitMs);
    save(root, "study_topics_" + tag);

    // Each pair is a subject id and a topic id; {2, 255} ends up in the picture name
    // "study_note_255_" plus the size tag.
    for (const auto& [courseId, topicId] : std::vector<std::pair<int, int>>{{2, 255}, {4, 451}, {3, 351}}) {
      const Course course = FileReaderJson("main").getCourse(courseId).result();
      LoadStudyMaterials::onTopicSelected(topics, topic(courseId, topicId), 0, course);
      auto* note = top<DisplayHtmlPage>(root);
      QVERIFY(note);
      save(root, QString("study_note_%1_%2").arg(topicId).arg(tag));
      if (auto* scroll = note->findChild<QScrollArea*>("HtmlPageScroll")) {
        // Half of the scroll range: a maximum of 900 scrolls to 450. A note that fits its window
        // has a maximum of 0, so its second picture shows the same place.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
        save(root, QString("study_note_%1_mid_%2").arg(topicId).arg(tag));
      }
      // Leaves the topic list on top again, which the next round passes as the page the choice
      // came from.
      root.nav->pop();
    }

    root.nav->pushNamed("/list-novel-page");
    auto* novels = top<ListLiteratureNovels>(root);
    QTest::qWait(300);  // the bars' colours
    save(root, "literature_novels_" + tag);
    // Index 2 is the third set text, "THE LIFE CHANGER".
    novels->novelClicked(Novel::setTexts()[2]);
    QTRY_VERIFY_WITH_TIMEOUT(top<DisplayHtmlPage>(root)->display(), kWaitMs);
    save(root, "literature_summary_" + tag);
    // Its table, which scrolls sideways in a narrow window.
    if (auto* scroll = top<DisplayHtmlPage>(root)->findChild<QScrollArea*>("HtmlPageScroll")) {
      // Only the first inner scroll area is wanted, hence the break; a summary without one simply
      // gets no table picture.
      for (auto* box : scroll->widget()->findChildren<QScrollArea*>()) {
        scroll->ensureWidgetVisible(box, 0, 40);
        save(root, "literature_summary_table_" + tag);
        break;
      }
    }
    // Two pops, one for the summary and one for the novel list below it.
    root.nav->pop();
    root.nav->pop();

    root.nav->pushNamed("/list-tlc-chapters-page");
    auto* chapters = top<ListTlcChapters>(root);
    QTRY_VERIFY_WITH_TIMEOUT(!chapters->isLoading(), kWaitMs);
    save(root, "literature_chapters_" + tag);
    chapters->openChapter("chapter_1.txt");
    QTRY_VERIFY_WITH_TIMEOUT(top<DisplayHtmlPage>(root)->display(), kWaitMs);
    save(root, "literature_chapter_" + tag);

    auto failing = std::make_shared<HtmlPageFile>();
    failing->title = "The Life Changer";
    failing->subtitle = "chapter_11";
    // Reports a failure straight away and calls neither SetLoading nor SetContent, so the failure
    // view can be pictured without a damaged file.
    failing->loader = [](QWidget* page, HtmlPageFile::SetLoading, HtmlPageFile::SetContent) {
      DisplayHtmlPage::failureReporter(page)(
          ListTlcChapters::kChapterFailureTitle,
          "The chapter's file is missing or damaged. Go back and choose another chapter.");
    };
    root.nav->pushNamed("/display-html-page", failing);
    save(root, "study_failure_" + tag);
  }
};

WF_REGISTER_TEST(StudyPagesScreenshots)
#include "screenshot_test.moc"
