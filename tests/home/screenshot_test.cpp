// Renders the home page, the open drawer, the contact page and the FAQ at the three width
// bands for a look by eye when WF_SCREENSHOT_DIR names a folder.
#include "home_fixture.h"

#include "fragments/home/main_page/main_page_components.h"
#include "fragments/home/main_page/main_page_fragment.h"
#include "pages/contact/contact_us_page.h"
#include "pages/faq/faq_fragment.h"

#include <QDir>
#include <QScrollBar>

using namespace wf;
using namespace wf::test;

class HomeScreenshotTest : public QObject {
  Q_OBJECT
 private slots:
  void shots_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("700x800") << QSize(700, 800);
    QTest::newRow("400x800") << QSize(400, 800);
  }
  void shots() {
    QFETCH(QSize, size);
    const QString dir = qEnvironmentVariable("WF_SCREENSHOT_DIR");
    if (dir.isEmpty()) QSKIP("WF_SCREENSHOT_DIR not set");
    QDir().mkpath(dir);
    freshHomeRun("shots");
    AppGlobalProvider::instance().setUser(User("Ada Obi", "08030000000", "ada"));
    const QString tag = QString("%1x%2").arg(size.width()).arg(size.height());
    HomeRoot root(size);
    root.nav->pushNamed("/home");
    const auto settle = [] {
      for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    };
    settle();
    // The banner's slide (the wide form's) is drawn on a worker: the picture is taken once it shows.
    if (auto* banner = root.home()->findChild<ImageCarousel*>(QStringLiteral("Banner")))
      QTRY_VERIFY_WITH_TIMEOUT(banner->showsPicture(), 10'000);
    settle();
    QVERIFY(root.nav->grab().save(dir + "/home_" + tag + ".png"));
    if (auto* tab = root.home()->findChild<MainPageFragment*>()) {
      for (int step = 1; step <= 2; ++step) {
        tab->verticalScrollBar()->setValue(tab->verticalScrollBar()->maximum() * step / 2);
        settle();
        QVERIFY(root.nav->grab().save(dir + QString("/home_scrolled%1_").arg(step) + tag + ".png"));
      }
      tab->verticalScrollBar()->setValue(0);
    }
    if (HomeMobileForm* mobile = root.home()->mobileForm()) {
      mobile->openDrawer();
      settle();
      QVERIFY(root.nav->grab().save(dir + "/home_drawer_" + tag + ".png"));
      mobile->closeDrawer();
      mobile->onBottomBarClicked(2);
      settle();
      QVERIFY(root.nav->grab().save(dir + "/home_profile_" + tag + ".png"));
    }
    auto* contact = new ContactUsPage;
    root.nav->push(contact);
    settle();
    QVERIFY(root.nav->grab().save(dir + "/contact_" + tag + ".png"));
    contact->setCurrentTab(1);
    if (auto* faq = contact->findChild<FaqFragment*>()) {
      auto slabs = faq->slabs();
      if (!slabs.isEmpty()) click(slabs.first()->header());
    }
    settle();
    QVERIFY(root.nav->grab().save(dir + "/faq_" + tag + ".png"));
    RouteGenerator::clearPagesForTests();
  }
};

WF_REGISTER_TEST(HomeScreenshotTest)
#include "screenshot_test.moc"
