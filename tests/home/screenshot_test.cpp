// Renders the home page, the open drawer, the contact page and the FAQ at the three width
// bands for a look by eye when WF_SCREENSHOT_DIR names a folder.
#include "home_fixture.h"
#include "screenshots.h"

#include "fragments/home/main_page/main_page_components.h"
#include "fragments/home/main_page/main_page_fragment.h"
#include "pages/contact/contact_us_page.h"
#include "pages/faq/faq_fragment.h"

#include <QScrollBar>

using namespace wf;
using namespace wf::test;

class HomeScreenshotTest : public QObject {
  Q_OBJECT
 private slots:
  void shots_data() { addSizeRows(); }
  void shots() {
    QFETCH(QSize, size);
    WF_NEEDS_SCREENSHOT_FOLDER();
    freshHomeRun("shots");
    AppGlobalProvider::instance().setUser(User("Ada Obi", "08030000000", "ada"));
    const QString tag = sizeTag(size);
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
    keepShot(root.nav.get(), "home_" + tag);
    if (auto* tab = root.home()->findChild<MainPageFragment*>()) {
      for (int step = 1; step <= 2; ++step) {
        tab->verticalScrollBar()->setValue(tab->verticalScrollBar()->maximum() * step / 2);
        settle();
        keepShot(root.nav.get(), QString("home_scrolled%1_").arg(step) + tag);
      }
      tab->verticalScrollBar()->setValue(0);
    }
    if (HomeMobileForm* mobile = root.home()->mobileForm()) {
      mobile->openDrawer();
      settle();
      keepShot(root.nav.get(), "home_drawer_" + tag);
      mobile->closeDrawer();
      mobile->onBottomBarClicked(2);
      settle();
      keepShot(root.nav.get(), "home_profile_" + tag);
    }
    auto* contact = new ContactUsPage;
    root.nav->push(contact);
    settle();
    keepShot(root.nav.get(), "contact_" + tag);
    contact->setCurrentTab(1);
    if (auto* faq = contact->findChild<FaqFragment*>()) {
      auto slabs = faq->slabs();
      if (!slabs.isEmpty()) click(slabs.first()->header());
    }
    settle();
    keepShot(root.nav.get(), "faq_" + tag);
    RouteGenerator::clearPagesForTests();
  }
};

WF_REGISTER_TEST(HomeScreenshotTest)
#include "screenshot_test.moc"
