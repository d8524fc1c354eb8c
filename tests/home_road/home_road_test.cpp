// The real app from its front door (first launch, "Skip") and its home page: a mock exam from the literature-practice
// tile through the subject page, preparation, sitting and submitting, to the saved result that the drawer's "Saved
// Results" lists; then the drawer's ways to the performance analysis and the contact page, at a wide and at a narrow
// window.
#include "test_registry.h"

#include "app_road.h"
#include "components/brand_buttons.h"
#include "components/outlined_dropdown_button.h"
#include "database/exam_result_db.h"
#include "db_fixture.h"
#include "dialogs/exam/show_result_dialog.h"
#include "dialogs/exam/submit_exam_dialog.h"
#include "dto/app_global_provider.h"
#include "entry/page_routes.h"
#include "fragments/exam/exam_course_page.h"
#include "find_visible.h"
#include "fragments/exam/question_display.h"
#include "fragments/home/side_drawer.h"
#include "layout/platform/platform_state_manager.h"
#include "pages/contact/contact_us_page.h"
#include "pages/exam/exam_page.h"
#include "pages/home/home_bars.h"
#include "pages/home/home_page.h"
#include "pages/performance/performance_pages.h"
#include "pages/prepare_exam/prepare_exam_page.h"
#include "pages/results/list_saved_results_page.h"
#include "pages/select_exam_course/select_exam_course_page.h"
#include "pages/select_exam_course/select_exam_course_row.h"
#include "pages/splash/splash_screen_page.h"
#include "pages/user_details/user_details_page.h"
#include "pointer_click.h"
#include "settle.h"
#include "support/prefs/prefs_handler.h"
#include "support/responsive/platform_list.h"
#include "support/responsive/window_metrics.h"
#include "support/route/controller_registry.h"
#include "support/route/navigator.h"
#include "util/core/clock.h"
#include "util/core/platform_channels.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

using namespace wf;

namespace {

using test::await;
using test::findVisible;
using test::kWaitMs;
using test::pointer::click;

// Matches on the "title" property among widgets named "ItemSlab" at any depth, passing over hidden
// ones. Returns null when no visible tile has that title, and callers hand the result straight to
// click.
QWidget* tile(QWidget* home, const QString& title) {
  for (QWidget* w : home->findChildren<QWidget*>("ItemSlab"))
    if (w->property("title").toString() == title && w->isVisible()) return w;
  return nullptr;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and these depend on it: frontDoor
// leaves the home page at the bottom of the navigator's stack, and each later test starts from
// that page and pops back to it. A new test has to do the same.
class HomeRoadTest : public QObject {
  Q_OBJECT
  std::optional<test::AppRoad> road_;
  // Borrowed from road_, so it is usable only between initTestCase and cleanupTestCase.
  Navigator* nav_ = nullptr;

  QWidget* top() const { return nav_->currentPage(); }
  // Looks at the bottom of the stack, so it still finds the home page while other pages lie above
  // it. Gives null when the bottom page is of another type, as while the splash is there.
  HomePage* home() const { return qobject_cast<HomePage*>(nav_->pageAt(0)); }

  // The desktop form hands over its drawer without a click, while the mobile form needs its menu
  // button clicked first. Call it afresh for each drawer item, because the form depends on the
  // window's width.
  SideDrawer* openDrawer() {
    HomePage* page = home();
    if (page->isDesktopForm()) return page->desktopForm()->drawer();
    click(page->mobileForm()->appBar()->menuButton());
    return page->mobileForm()->drawer();
  }

 private slots:
  void initTestCase() {
    ControllerRegistry::put(std::make_unique<PlatformStateManager>());
    // The optional delays building the app until the platform manager is registered, and lets
    // cleanupTestCase choose when it is torn down.
    road_.emplace();
    nav_ = road_->nav();
  }

  // First launch: the splash, the user details page, "Skip", the home page.
  void frontDoor() {
    std::vector<std::function<void()>> waits;
    // Captures scheduled callbacks instead of letting time pass: the delay is ignored and the test
    // decides when each one runs. The QPointer drops a callback whose context object has been
    // destroyed by then.
    Clock::setSchedulerForTests([&waits](int, QObject* context, std::function<void()> fn) {
      QPointer<QObject> alive(context);
      waits.push_back([alive, fn] {
        if (alive) fn();
      });
    });
    // Without a stored user the launch counts as a first one, which the route through the user
    // details page relies on.
    QVERIFY(!PrefsHandler::getUser());
    nav_->pushNamed("/");
    auto* splash = qobject_cast<SplashScreenPage*>(top());
    QVERIFY(splash);
    // The move is timed once the first-launch answer is in, a turn after the page is made.
    QTRY_VERIFY_WITH_TIMEOUT(splash->isFirstLaunch().has_value(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!waits.empty(), kWaitMs);
    // Runs the captured callbacks in the order they were scheduled and stops once the user details
    // page is on top, leaving the rest unrun.
    for (std::size_t i = 0; i < waits.size() && !qobject_cast<UserDetailsPage*>(top()); ++i) waits[i]();
    auto* details = qobject_cast<UserDetailsPage*>(top());
    QVERIFY(details);
    click(details->skipButton());
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<HomePage*>(top()), kWaitMs);
    // A depth of 1 shows that the splash and details pages are gone from the stack, so home()
    // finds the home page at index 0.
    QCOMPARE(nav_->depth(), 1);
    QVERIFY(AppGlobalProvider::instance().user().has_value());
    Clock::setSchedulerForTests({});
  }

  // Qt Test calls this after the last test, wherever it is declared. The borrowed pointer is
  // cleared before its owner goes.
  void cleanupTestCase() {
    nav_ = nullptr;
    road_.reset();
  }

  void mockExamFromItsTileToTheSavedResult() {
    QVERIFY(home());
    // Starting with no results is what lets the count of 1 at the end prove that this exam was
    // saved, and saved once.
    QVERIFY(await(ExamResultDb().fetchAll()).empty());

    // ---- The tile ----
    click(tile(home(), "Literature Practice"));
    auto* select = qobject_cast<SelectExamCoursePage*>(top());
    QVERIFY2(select, qPrintable(top()->objectName()));
    QTRY_VERIFY_WITH_TIMEOUT(!select->isLoading(), kWaitMs);
    for (LazyItemView* view : select->findChildren<LazyItemView*>()) view->buildAll();
    QTRY_VERIFY_WITH_TIMEOUT(!select->rows().isEmpty(), kWaitMs);
    SelectExamCourseRow* row = select->rows().first();
    // Clicks the header only if the course is not selected yet, so either starting state ends with
    // one selected course.
    if (!select->selection().contains(row->course().id)) QTest::mouseClick(row->header(), Qt::LeftButton);
    QCOMPARE(select->selection().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(row->sessionDropdown(), kWaitMs);
    QComboBox* sessions = row->sessionDropdown()->comboBox();
    const int session = sessions->findText("2023");
    QVERIFY(session >= 0);
    sessions->setCurrentIndex(session);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it by hand.
    emit sessions->activated(session);
    QTRY_VERIFY_WITH_TIMEOUT(row->countDropdown(), kWaitMs);
    QComboBox* counts = row->countDropdown()->comboBox();
    const int all = counts->findText("10");  // the session's ten questions
    QVERIFY2(all >= 0, qPrintable(QString::number(counts->count())));
    counts->setCurrentIndex(all);
    emit counts->activated(all);
    click(select->startButton());

    // ---- Preparing and sitting ----
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<PrepareExamPage*>(top()), kWaitMs);
    click(qobject_cast<PrepareExamPage*>(top())->startButton());
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ExamPage*>(top()), kWaitMs);
    QPointer<ExamPage> exam = qobject_cast<ExamPage*>(top());
    QCOMPARE(exam->exam()->contentType, QString("literature"));
    QTRY_VERIFY_WITH_TIMEOUT(exam->coursePage(), kWaitMs);
    exam->setFocus();
    const auto& subject = *exam->exam()->exam_courses[0];
    const QString rightAnswer = (*subject.questions)[0].answer;
    // Turns the answer's letter into its key: for "C" the offset is 2, and Key_A + 2 is Key_C.
    // This needs a non-empty answer that starts with a capital letter.
    QTest::keyClick(exam, Qt::Key(Qt::Key_A + (rightAnswer.at(0).unicode() - 'A')));
    QTest::keyClick(exam, Qt::Key_S);
    QTRY_VERIFY_WITH_TIMEOUT(exam->submitDialog() && exam->submitDialog()->isVisible(), kWaitMs);
    QTest::keyClick(exam->submitDialog(), Qt::Key_Y);
    QTRY_VERIFY_WITH_TIMEOUT(exam->resultDialog() && exam->resultDialog()->isVisible(), kWaitMs);
    // Copied now because the reference is compared with the saved list after the exam page has
    // been left.
    const QString reference = exam->exam()->examResult->reference;
    QTRY_VERIFY_WITH_TIMEOUT(await(ExamResultDb().fetchByReference(reference)).has_value(), kWaitMs);
    exam->resultDialog()->reject();

    // ---- Back to the home page, and its drawer's saved results ----
    exam->popInvoked();
    // Leaving the exam leads straight to the subject choice, not to the preparation page, so a
    // single pop then reaches home.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<SelectExamCoursePage*>(top()), kWaitMs);
    nav_->pop();
    QTRY_COMPARE_WITH_TIMEOUT(top(), static_cast<QWidget*>(home()), kWaitMs);
    click(openDrawer()->itemWidget("Saved Results"));
    auto* list = qobject_cast<ListSavedResultsPage*>(top());
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(list->results().has_value(), kWaitMs);
    QCOMPARE(int(list->results()->size()), 1);
    QCOMPARE(list->results()->front()->reference, reference);
    nav_->pop();
  }

  // Each tile of the home tab opens its real page (the study roads), and the mock-exam tile
  // leads through the practice hub to the subject choice of the main folder.
  void theTilesOpenTheirPages_data() {
    // The page column holds the class name as Qt's meta-object reports it, namespace included.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("page");
    QTest::newRow("practice hub") << "Jamb/UTME Practice"
                                  << "wf::SelectPracticeTypePage";
    QTest::newRow("study material") << "UTME Study Material"
                                    << "wf::ListCoursesGridPage";
    QTest::newRow("the set novel") << "The Life Changer"
                                   << "wf::ListTlcChapters";
    QTest::newRow("literature") << "Literature Novels"
                                << "wf::ListLiteratureNovels";
  }
  void theTilesOpenTheirPages() {
    QFETCH(QString, title);
    QFETCH(QString, page);
    // Sets a wide window explicitly, so the rows don't depend on the size an earlier test left.
    nav_->resize(1280, 720);
    QCoreApplication::processEvents();
    QCOMPARE(top(), static_cast<QWidget*>(home()));
    click(tile(home(), title));
    QTRY_COMPARE_WITH_TIMEOUT(QString(top()->metaObject()->className()), page, kWaitMs);
    if (title == "Jamb/UTME Practice") {
      QWidget* byYear = nullptr;
      // Unlike tile(), this search ignores object names and visibility, and the last match wins.
      for (QWidget* slab : top()->findChildren<QWidget*>())
        if (slab->property("title").toString() == "Practice by Year") byYear = slab;
      QVERIFY(byYear);
      QAbstractButton* open = byYear->findChild<QAbstractButton*>();
      QVERIFY(open);
      open->click();
      auto* select = qobject_cast<SelectExamCoursePage*>(top());
      QVERIFY2(select, top()->metaObject()->className());
      QTRY_VERIFY_WITH_TIMEOUT(!select->isLoading(), kWaitMs);
      QVERIFY(!select->courses()->empty());
      // Takes off the subject choice; the pop after this block then removes the practice hub.
      nav_->pop();
    }
    nav_->pop();
    QTRY_COMPARE_WITH_TIMEOUT(top(), static_cast<QWidget*>(home()), kWaitMs);
  }

  void theDrawersRoadsAtAWideAndANarrowWindow_data() {
    QTest::addColumn<int>("width");
    // The widths straddle two limits: the home page turns to its desktop form at 800, the contact
    // page to its desktop tabs at 600. So 700 pairs the mobile home page with the desktop tab bar,
    // and 400 is mobile in both.
    QTest::newRow("1280") << 1280;
    QTest::newRow("700") << 700;
    QTest::newRow("400") << 400;
  }
  void theDrawersRoadsAtAWideAndANarrowWindow() {
    QFETCH(int, width);
    nav_->resize(width, 800);
    // Lets pending resize and layout events run before the form is read.
    QCoreApplication::processEvents();
    QCOMPARE(home()->isDesktopForm(), width >= 800);

    click(openDrawer()->itemWidget("Saved Results"));
    QVERIFY(qobject_cast<ListSavedResultsPage*>(top()));
    nav_->pop();
    QCOMPARE(top(), static_cast<QWidget*>(home()));

    click(openDrawer()->itemWidget("Analyze Performance"));
    QVERIFY(qobject_cast<CoursePerformancePage*>(top()));
    nav_->pop();

    click(openDrawer()->itemWidget("Contact Us"));
    auto* contact = qobject_cast<ContactUsPage*>(top());
    QVERIFY(contact);
    QTabBar* bar = width < 600 ? contact->mobileTabBar() : contact->desktopTabBar();
    // Clicks the middle of the second tab, as tab indexes start at 0, so the page has to react to
    // a real mouse event.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QCOMPARE(contact->currentTab(), 1);
    nav_->pop();
    QCOMPARE(top(), static_cast<QWidget*>(home()));
  }
};

WF_REGISTER_TEST(HomeRoadTest)
#include "home_road_test.moc"
