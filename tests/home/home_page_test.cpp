// The home page: the tab list per edition, the mobile form's start tab and back rules, the
// desktop rail and the pop flag, switching forms on a resize, and the start tab at every width.
#include "home_fixture.h"
#include "focus_ring_check.h"

#include "fragments/home/side_drawer.h"
#include "layout/custom_app_bar.h"
#include "layout/platform_layout.h"
#include "pages/home/home_bars.h"
#include "pages/home/home_tab.h"

#include <QKeyEvent>
#include <QToolButton>

using namespace wf;
using namespace wf::test;

namespace {

QStringList labels(const std::vector<HomeTab>& tabs) {
  QStringList out;
  for (const HomeTab& t : tabs) out << t.label;
  return out;
}

// The key goes to w itself, whatever has the focus. One round of events afterwards lets work that
// the back has posted run before the caller looks at the page or the depth.
void pressBack(QWidget* w) {
  QTest::keyClick(w, Qt::Key_Back);
  QCoreApplication::processEvents();
}

}  // namespace

// Each test starts from freshHomeRun(), so the desktop's chosen tab, the user and the pages never
// carry over from the test before. The window's width picks the form: the tests open the mobile
// form at 400 to 700 and the desktop form at 1000 and 1280. A test's HomeRoot closes its pages on
// the way out, before cleanup() drops the page makers.
class HomePageTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { freshHomeRun("home_page"); }
  void cleanup() { RouteGenerator::clearPagesForTests(); }

  void tabListPerEdition_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("Qor") << "wrenfield" << QStringList{"Home", "Forum", "Profile"};
    QTest::newRow("Orrinvale") << "orrinvale" << QStringList{"Home", "Forum", "Profile"};
    QTest::newRow("Tamsford") << "tamsford" << QStringList{"Home", "Profile"};
    QTest::newRow("Dunmere") << "dunmeer" << QStringList{"Home", "Profile"};
    QTest::newRow("Brindlemoor") << "brindlemoor" << QStringList{"Home", "Forum", "Tutor", "Profile"};
  }
  // The tabs are asked of a parameter object made for the row, so the edition that init() has set
  // for the run is left as it is.
  void tabListPerEdition() {
    QFETCH(QString, edition);
    QFETCH(QStringList, tabs);
    QCOMPARE(labels(main_page_components::tabPagesFor(*PartnerParams::create(edition))), tabs);
  }

  // The page below gives the second back somewhere to go. The route's argument 1 selects Forum,
  // and canLeave() is false there, so the first back only moves the selection from 1 to 0. On tab
  // 0 canLeave() is true, and the next back pops the home: the depth falls from 2 to 1 and the
  // marker page is on top again.
  void mobileStartTabOneOpensForumAndBackReturnsHome() {
    HomeRoot root(QSize(500, 800));
    root.nav->pushNamed("/contact-us-page");  // something under the home page
    root.nav->pushNamed("/home", 1);
    HomePage* home = root.home();
    QVERIFY(home);
    QVERIFY(!home->isDesktopForm());
    HomeMobileForm* mobile = home->mobileForm();
    QCOMPARE(mobile->selectedIndex(), 1);
    QCOMPARE(mobile->appBar()->title(), QString("Forum"));
    QCOMPARE(mobile->bottomBar()->index(), 1);
    QVERIFY(!mobile->canLeave());
    pressBack(home);
    QCOMPARE(root.nav->currentPage(), home);  // stays, on Home
    QCOMPARE(mobile->selectedIndex(), 0);
    QCOMPARE(mobile->appBar()->title(), QString("Home"));
    QVERIFY(mobile->canLeave());
    pressBack(home);
    QCOMPARE(root.nav->depth(), 1);  // the second back leaves the page
    QCOMPARE(root.topName(), QString("Marker:/contact-us-page"));
  }

  // The home page as the navigator's only page ignores a back on its first tab.
  void backOnTheRootHomeKeepsThePage() {
    // Unlike the test above, nothing lies under the home here, so a back that popped it would
    // leave the navigator empty. The mobile form is checked as well as the page, since the page
    // could stay while its content was hidden.
    HomeRoot root(QSize(500, 800));
    root.nav->pushNamed("/home");
    HomePage* home = root.home();
    pressBack(home);
    QCOMPARE(root.nav->depth(), 1);
    QCOMPARE(root.nav->currentPage(), home);
    QVERIFY(home->isVisible());
    QVERIFY(home->mobileForm()->isVisible());
  }

  // One click has to move four things together: the selected index, the title, the page shown and
  // the page hidden.
  void bottomBarSelectsTabs() {
    HomeRoot root(QSize(500, 800));
    root.nav->pushNamed("/home");
    HomeMobileForm* mobile = root.home()->mobileForm();
    QCOMPARE(mobile->bottomBar()->labels(), (QStringList{"Home", "Forum", "Profile"}));
    click(mobile->bottomBar()->item(2));
    QCOMPARE(mobile->selectedIndex(), 2);
    QCOMPARE(mobile->appBar()->title(), QString("Profile"));
    QVERIFY(root.home()->tabPage(2)->isVisible());
    QVERIFY(!root.home()->tabPage(0)->isVisible());
  }

  // The flag is expected only on the last tab of the three, Profile. The two rows with false catch
  // a flag that is set on any choice of tab.
  void desktopRailAndPopFlag_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("popFlag");
    QTest::newRow("Home") << 0 << false;
    QTest::newRow("Forum") << 1 << false;
    QTest::newRow("Profile") << 2 << true;
  }
  void desktopRailAndPopFlag() {
    QFETCH(int, tab);
    QFETCH(bool, popFlag);
    HomeRoot root(QSize(1280, 720));
    root.nav->pushNamed("/home");
    HomePage* home = root.home();
    QVERIFY(home->isDesktopForm());
    DesktopNav* nav = home->desktopForm()->nav();
    QVERIFY(nav);
    QCOMPARE(nav->labels(), (QStringList{"Home", "Forum", "Profile"}));
    QCOMPARE(home->desktopForm()->findChild<QWidget*>("DesktopRail")->width(), 70);
    click(nav->item(tab));
    // The choice is read from the shared state manager first and then from the page, as the rail's
    // click has to reach both.
    QCOMPARE(PlatformStateManager::instance()->pageIndex(), tab);
    QCOMPARE(PlatformStateManager::instance()->popFlag(), popFlag);
    QCOMPARE(home->shownTab(), tab);
    // The index changes with the click, but the tab's page may come into view later, so its
    // visibility is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(home->tabPage(tab)->isVisible(), kWaitMs);
    QCOMPARE(home->desktopForm()->nav()->selectedIndex(), tab);
  }

  // The desktop app bar's Profile action selects the last tab and then hides itself.
  void appBarProfileAction() {
    // The user is set before the home is pushed, so the bar is built with the name that labels its
    // Profile entry.
    AppGlobalProvider::instance().setUser(User("Ada Obi", "08030000000", "ada"));
    HomeRoot root(QSize(1280, 720));
    root.nav->pushNamed("/home");
    HomePage* home = root.home();
    CustomAppBar* bar = home->desktopForm()->frame()->appBar();
    QCOMPARE(bar->homeEntryLabels(), QStringList{"Ada Obi"});  // no "Tutors" in this edition
    // The bar's entries share one object name, so the wanted one is told apart by its label
    // property.
    QWidget* action = nullptr;
    for (QWidget* w : bar->findChildren<QWidget*>("ActionView"))
      if (w->property("label").toString() == "Ada Obi") action = w;
    click(action);
    QTRY_COMPARE_WITH_TIMEOUT(home->shownTab(), 2, kWaitMs);
    QVERIFY(PlatformStateManager::instance()->popFlag());
    // The bar is looked up again on every try, so the check does not hold on to a pointer from
    // before the tab changed.
    QTRY_VERIFY_WITH_TIMEOUT(home->desktopForm()->frame()->appBar()->homeEntryLabels().isEmpty(), kWaitMs);
    QVERIFY(home->tabPage(2)->isVisible());
  }

  // The narrow home's own bar buttons show the ring when Tab reaches them: the menu and the bell.
  void keyboardFocusShowsOnTheBarsButtons_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("menu") << "DrawerMenuButton";
    QTest::newRow("notifications") << "NotificationButton";
  }
  void keyboardFocusShowsOnTheBarsButtons() {
    QFETCH(QString, control);
    HomeRoot root(QSize(400, 800));
    root.nav->pushNamed("/home");
    QVERIFY(root.home());
    // A widget gets the keyboard focus only in an active window, so the check waits for that
    // before it looks for a ring.
    root.nav->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root.nav.get()));
    // The page can hold more than one button of this name; a hidden one cannot take the focus, so
    // only a visible one will do.
    QWidget* shown = nullptr;
    for (auto* w : root.home()->findChildren<QToolButton*>(control))
      if (w->isVisible()) shown = w;
    QVERIFY(shown);
    // An empty text means that the ring is as it should be; otherwise the text says what is wrong
    // and becomes the failure message.
    const QString fault = focusRingFault(shown);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  // The start tab is also written to the state manager, and that is why it outlives the page: the
  // replacement gets no argument, finds index 1 there and opens on it.
  void desktopShowsTheRoutesStartTab() {
    HomeRoot root(QSize(1280, 720));
    root.nav->pushNamed("/home", 1);
    QCOMPARE(root.home()->shownTab(), 1);
    QCOMPARE(PlatformStateManager::instance()->pageIndex(), 1);
    // Without a start tab the desktop keeps the tab it showed last.
    root.nav->pushReplacementNamed("/home");
    QCOMPARE(root.home()->shownTab(), 1);
  }

  // The two forms keep separate selections. Tab 2 is chosen on the desktop at 1000, the mobile
  // form at 700 still stands on its own tab 0, and widening to 1000 again brings tab 2 back.
  void narrowingSwitchesToTheMobileFormsOwnTab() {
    HomeRoot root(QSize(1000, 800));
    root.nav->pushNamed("/home");
    HomePage* home = root.home();
    click(home->desktopForm()->nav()->item(2));
    QCOMPARE(home->shownTab(), 2);
    root.resize(700);
    QVERIFY(!home->isDesktopForm());
    QCOMPARE(home->mobileForm()->selectedIndex(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(home->tabPage(0)->isVisible(), kWaitMs);
    root.resize(1000);
    QVERIFY(home->isDesktopForm());
    QCOMPARE(home->shownTab(), 2);
  }

  // In the middle band the drawer's "Home" item brings the mobile form back to its first tab.
  void drawerHomeSelectsTheMobileFirstTab() {
    HomeRoot root(QSize(700, 800));
    root.nav->pushNamed("/home", 2);
    HomeMobileForm* mobile = root.home()->mobileForm();
    QCOMPARE(mobile->selectedIndex(), 2);
    click(mobile->appBar()->menuButton());
    QVERIFY(mobile->isDrawerOpen());
    click(mobile->drawer()->itemWidget("Home"));
    QCOMPARE(mobile->selectedIndex(), 0);
    QCOMPARE(PlatformStateManager::instance()->pageIndex(), 0);
  }

  // The start on tab 1 makes the order visible: a back that went to the tabs first would leave
  // index 0, while one that only closes the drawer leaves 1.
  void backClosesTheOpenDrawerFirst() {
    HomeRoot root(QSize(500, 800));
    root.nav->pushNamed("/home", 1);
    HomeMobileForm* mobile = root.home()->mobileForm();
    click(mobile->appBar()->menuButton());
    QVERIFY(mobile->isDrawerOpen());
    pressBack(root.home());
    QVERIFY(!mobile->isDrawerOpen());
    QCOMPARE(mobile->selectedIndex(), 1);
  }
};

WF_REGISTER_TEST(HomePageTest)
#include "home_page_test.moc"
#include "settle.h"
