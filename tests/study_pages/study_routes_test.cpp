// The route names the home page opens these pages by, each with the argument it takes; any
// other argument gives the error page.
#include "pages/error/error_page.h"
#include "pages/study/html_page/display_html_page.h"
#include "pages/study/literature/list_literature_novels.h"
#include "pages/study/literature/list_tlc_chapters.h"
#include "pages/study/subjects/list_courses_grid_page.h"
#include "pages/study/subjects/list_courses_page.h"
#include "pages/study/subjects/list_topics_page.h"
#include "study_pages_fixture.h"
#include "test_registry.h"

#include <any>

using namespace wf;
using namespace wf::test;

// Opens pages by route name with different kinds of argument and checks the class of the page that
// ends up on top. The table can only hold text, so each row names its argument with a word, which
// the test turns into the typed value that goes into a std::any. A route that needs a record must
// refuse an empty argument, another type and a null pointer alike, and show ErrorPage instead.
// Each test makes StudyRoutes before the first push, since the names are looked up then.
class StudyRoutesTest : public QObject {
  Q_OBJECT
 private slots:
  void routesBuildTheirPages_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("argument");  // "none", "html", "courses", "topics", "text"
    QTest::addColumn<QString>("page");      // the class built, "ErrorPage" for a refused argument
    QTest::newRow("html page") << "/display-html-page"
                               << "html"
                               << "DisplayHtmlPage";
    QTest::newRow("html page, no argument") << "/display-html-page"
                                            << "none"
                                            << "ErrorPage";
    // The argument is present but of another type. A std::any gives back only the exact type
    // stored in it, so a pointer to a different record cannot stand in for HtmlPageFile.
    QTest::newRow("html page, wrong record") << "/display-html-page"
                                             << "courses"
                                             << "ErrorPage";
    QTest::newRow("subject list") << "/list-courses-page"
                                  << "courses"
                                  << "ListCoursesPage";
    QTest::newRow("subject list, text") << "/list-courses-page"
                                        << "text"
                                        << "ErrorPage";
    QTest::newRow("subject grid") << "/list-courses-grid-page"
                                  << "courses"
                                  << "ListCoursesGridPage";
    QTest::newRow("subject grid, topics argument") << "/list-courses-grid-page"
                                                   << "topics"
                                                   << "ErrorPage";
    QTest::newRow("topic list") << "/list-topics-page"
                                << "topics"
                                << "ListTopicsPage";
    QTest::newRow("topic list, no argument") << "/list-topics-page"
                                             << "none"
                                             << "ErrorPage";
    QTest::newRow("literature") << "/list-novel-page"
                                << "none"
                                << "ListLiteratureNovels";
    // The same text that the subject list refuses is harmless here, because this page is built
    // whatever argument comes with the route.
    QTest::newRow("literature ignores an argument") << "/list-novel-page"
                                                    << "text"
                                                    << "ListLiteratureNovels";
    QTest::newRow("chapters") << "/list-tlc-chapters-page"
                              << "none"
                              << "ListTlcChapters";
  }
  void routesBuildTheirPages() {
    QFETCH(QString, route);
    QFETCH(QString, argument);
    QFETCH(QString, page);
    StudyRoutes routes;
    Root root(QSize(400, 800));
    // Stays empty for "none", which matches no line below. A misspelt word in the table would do
    // the same, so a new kind of argument needs its own line here.
    std::any arg;
    if (argument == "html") arg = std::make_shared<HtmlPageFile>();
    if (argument == "courses") arg = std::make_shared<ListCourseDetail>();
    if (argument == "topics") arg = std::make_shared<ListTopicDetail>();
    if (argument == "text") arg = QString("main");
    root.nav->pushNamed(route, arg);
    QWidget* shown = root.nav->currentPage();
    QVERIFY(shown);
    // className() includes the namespace, so "wf::ListCoursesPage" is cut to its last part,
    // "ListCoursesPage", to match the table.
    QCOMPARE(QString(shown->metaObject()->className()).section("::", -1), page);
  }

  // The std::any holds exactly the type the route expects, but the pointer inside is null. A check
  // of the type alone would let it through, so the pointer has to be tested as well.
  void nullRecordIsRefused() {
    StudyRoutes routes;
    Root root(QSize(400, 800));
    root.nav->pushNamed("/display-html-page", std::shared_ptr<HtmlPageFile>());
    QVERIFY(qobject_cast<ErrorPage*>(root.nav->currentPage()));
  }
};

WF_REGISTER_TEST(StudyRoutesTest)
#include "study_routes_test.moc"
