// The splash screen: its wait, where it goes, the first-launch flag, the app-wide user it loads
// and the window set-up, with the waits run by hand.
#include "components/readable_colour.h"
#include "front_door_fixture.h"
#include "pages/splash/front_door_routes.h"
#include "pages/splash/splash_screen_page.h"
#include "platform_channel_names.h"
#include "util/core/log.h"
#include "util/network/web_service.h"
#include "util/partners/partner_params.h"

#include <QImage>
#include <QLabel>

#include <array>
#include <utility>

using namespace wf;
using namespace wf::test;

namespace {
// The splash as the root shows it: the first page, made by name.
SplashScreenPage* openSplash(Root& root) {
  RouteGenerator::setPage("/", [] { return new SplashScreenPage; });
  root.nav->pushNamed("/");
  auto* splash = qobject_cast<SplashScreenPage*>(root.nav->currentPage());
  return splash;
}
bool storedFirstLaunchFlagIsFalse() {
  const Json settings = PrefsHandler::getSettings();
  return settings.contains("is_first_launch") && settings["is_first_launch"] == false;
}
}  // namespace

class SplashScreenTest : public QObject {
  Q_OBJECT
  // A fixed wait: a request that must not be sent has gone out by then.
  static constexpr int kUnsentMs = 200;
  std::unique_ptr<FakeWebService> service_;
 private slots:
  void initTestCase() { service_ = std::make_unique<FakeWebService>(); }
  void cleanupTestCase() { service_.reset(); }
  void init() {
    freshRun("splash");
    service_->clearRequests();
  }

  void movesAfterItsWait_data() {
    QTest::addColumn<bool>("storedUser");
    QTest::addColumn<bool>("firstLaunch");
    QTest::addColumn<int>("wait");
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("flagFalseAfter");
    QTest::newRow("first launch, no user") << false << true << 5000 << "/user-details-page" << false;
    QTest::newRow("first launch, stored user") << true << true << 5000 << "/home" << true;
    QTest::newRow("later launch, stored user") << true << false << 2000 << "/home" << true;
    QTest::newRow("later launch, no user") << false << false << 2000 << "/user-details-page" << true;
  }
  void movesAfterItsWait() {
    QFETCH(bool, storedUser);
    QFETCH(bool, firstLaunch);
    QFETCH(int, wait);
    QFETCH(QString, next);
    QFETCH(bool, flagFalseAfter);
    if (storedUser) PrefsHandler::saveUser(sampleUser());
    if (!firstLaunch) {
      SettingsPrefsHandler::instance().setFirstLaunch();
      nextRun();
    }
    ManualTimers timers;
    ChannelRecorder channels;
    RouteRecorder routes;
    Root root(QSize(700, 800));
    SplashScreenPage* splash = openSplash(root);
    QVERIFY(splash);
    // The window's own 2-second wait is asked for first: the move's wait comes with the answer.
    QTRY_VERIFY_WITH_TIMEOUT(splash->isFirstLaunch().has_value(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(timers.waits().contains(wait), kWaitMs);
    QCOMPARE(splash->isFirstLaunch(), std::optional<bool>(firstLaunch));

    timers.advance(wait - 1);
    QVERIFY(routes.opened.empty());
    QCOMPARE(root.topName(), QString("SplashScreenPage"));
    timers.advance(1);
    QCOMPARE(routes.names(), QStringList{next});
    // Replaced: there is no way back to the splash.
    QCOMPARE(root.nav->depth(), 1);
    QCOMPARE(root.topName(), next == "/home" ? QString("FakeHomePage") : QString("FakeUserDetailsPage"));
    QVERIFY(!routes.tabAt(0));
    QVERIFY(!routes.userAt(0));
    QCOMPARE(storedFirstLaunchFlagIsFalse(), flagFalseAfter);
  }

  // The stored answer is ready at once, yet it is taken a turn after the page is made, not
  // inside its constructor, so whatever attaches to a new page sees the whole start.
  void theFirstLaunchAnswerIsTakenAfterThePageIsMade() {
    ManualTimers timers;
    Root root(QSize(700, 800));
    SplashScreenPage splash;
    QVERIFY(!splash.isFirstLaunch());
    QVERIFY(!timers.waits().contains(5000));
    QTRY_COMPARE_WITH_TIMEOUT(splash.isFirstLaunch(), std::optional<bool>(true), kWaitMs);
    QVERIFY(timers.waits().contains(5000));
  }

  void firstLaunchWithoutAUserWaitsFiveSecondsAgain() {
    {
      ManualTimers timers;
      RouteRecorder routes;
      Root root(QSize(400, 800));
      openSplash(root);
      QTRY_VERIFY_WITH_TIMEOUT(timers.waits().contains(5000), kWaitMs);
      timers.advance(5000);
      QCOMPARE(routes.names(), QStringList{"/user-details-page"});
    }
    nextRun();
    ManualTimers timers;
    RouteRecorder routes;
    Root root(QSize(400, 800));
    openSplash(root);
    QTRY_VERIFY_WITH_TIMEOUT(timers.waits().contains(5000), kWaitMs);
  }

  void theNotifierHoldsTheStoredUserBeforeTheMove_data() {
    QTest::addColumn<bool>("storedUser");
    QTest::newRow("stored user") << true;
    QTest::newRow("no user") << false;
  }
  void theNotifierHoldsTheStoredUserBeforeTheMove() {
    QFETCH(bool, storedUser);
    if (storedUser) PrefsHandler::saveUser(sampleUser());
    ManualTimers timers;
    RouteRecorder routes;
    Root root(QSize(700, 800));
    int changes = 0;
    QObject::connect(&AppGlobalProvider::instance(), &AppGlobalProvider::changed, root.nav.get(), [&] { ++changes; });
    QVERIFY(!AppGlobalProvider::instance().isInitialised());
    openSplash(root);
    QVERIFY(routes.opened.empty());
    QVERIFY(AppGlobalProvider::instance().isInitialised());
    QCOMPARE(AppGlobalProvider::instance().user().has_value(), storedUser);
    if (storedUser) QCOMPARE(AppGlobalProvider::instance().user()->name, QString("Ada Obi"));
    QCOMPARE(changes, 1);
    // Once per run: a second splash does not load it again.
    PrefsHandler::saveUser(User("Someone Else", "0700", "else"));
    root.nav->push(new SplashScreenPage);
    QCOMPARE(changes, 1);
    QCOMPARE(AppGlobalProvider::instance().user().has_value(), storedUser);
  }

  // Registered once the splash is on screen: building the first page sends nothing.
  void aStoredUserWithoutAnIdIsRegisteredOnce() {
    User unregistered = sampleUser();
    unregistered.id.reset();
    PrefsHandler::saveUser(unregistered);
    ManualTimers timers;
    RouteRecorder routes;
    Root root(QSize(700, 800));
    LogCapture logs;
    openSplash(root);
    QVERIFY2(!logs.contains(WebService::kRegister), qPrintable(logs.lines().join('\n')));
    QTRY_VERIFY_WITH_TIMEOUT(PrefsHandler::getUser() && PrefsHandler::getUser()->id == 57, kWaitMs);
    QCOMPARE(service_->requests().size(), size_t(1));
    QCOMPARE(service_->requests()[0].path, QString("/api/offline-app/register"));
    QCOMPARE(AppGlobalProvider::instance().user()->id, std::optional<int>(57));
    // The next start sends nothing.
    nextRun();
    ManualTimers later;
    RouteRecorder routes2;
    Root root2(QSize(700, 800));
    openSplash(root2);
    QTest::qWait(kUnsentMs);
    QCOMPARE(service_->requests().size(), size_t(1));
  }

  void thePageGoneBeforeTheWaitEndsDoesNothing_data() {
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("replaced and destroyed") << true;
    QTest::newRow("covered by another page") << false;
  }
  void thePageGoneBeforeTheWaitEndsDoesNothing() {
    QFETCH(bool, destroyed);
    PrefsHandler::saveUser(sampleUser());
    ManualTimers timers;
    RouteRecorder routes;
    Root root(QSize(700, 800));
    QPointer<SplashScreenPage> splash = openSplash(root);
    QTRY_VERIFY_WITH_TIMEOUT(splash && splash->isFirstLaunch().has_value(), kWaitMs);  // the move's wait is asked for
    QTRY_VERIFY_WITH_TIMEOUT(timers.waits().contains(5000), kWaitMs);
    auto* other = RouteRecorder::stub("OtherPage");
    if (destroyed) {
      root.nav->pushReplacement(other);
      QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), kWaitMs);
    } else {
      root.nav->push(other);
    }
    timers.advance(5000);
    QVERIFY(routes.opened.empty());
    QCOMPARE(root.topName(), QString("OtherPage"));
    // The flag is left for the launch that does go home.
    QVERIFY(!storedFirstLaunchFlagIsFalse());
  }

  void setsUpTheWindowAndMaximisesItTwoSecondsLater() {
    ManualTimers timers;
    ChannelRecorder channels;
    RouteRecorder routes;
    Root root(QSize(1280, 720));
    openSplash(root);
    const QString wm = WF_CHANNEL_WINDOW_MANAGER;
    QTRY_VERIFY_WITH_TIMEOUT(channels.calls.contains(wm + "/" + WF_METHOD_SET_TITLE), kWaitMs);
    QVERIFY(channels.calls.contains(wm + "/" + WF_METHOD_ENSURE_INITIALIZED));
    QVERIFY(channels.calls.contains(wm + "/" + WF_METHOD_SET_MINIMUM_SIZE));
    QVERIFY(!channels.calls.contains(wm + "/" + WF_METHOD_MAXIMIZE));
    timers.advance(1999);
    QVERIFY(!channels.calls.contains(wm + "/" + WF_METHOD_MAXIMIZE));
    timers.advance(1);
    QVERIFY(channels.calls.contains(wm + "/" + WF_METHOD_MAXIMIZE));
    // Maximised whichever page is on screen: the splash is still waiting here.
    QVERIFY(routes.opened.empty());
  }

  // The engine answers the window manager on a later turn, here after the stored first-launch
  // flag: the window still grows while the splash is up, so the home page is built once, at the
  // window's full size, and not again a moment later.
  void theWindowIsMaximisedBeforeTheHomePageIsBuilt() {
    PrefsHandler::saveUser(sampleUser());
    SettingsPrefsHandler::instance().setFirstLaunch();
    nextRun();
    ManualTimers timers;
    RouteRecorder routes;
    std::vector<PlatformChannels::Reply> unanswered;
    qsizetype routesWhenMaximised = -1;
    PlatformChannels::setHandlerForTests(
        [&](const QString&, const QString& method, const Json&, PlatformChannels::Reply reply) {
          if (method == WF_METHOD_MAXIMIZE) routesWhenMaximised = qsizetype(routes.opened.size());
          if (reply) unanswered.push_back(std::move(reply));
        });
    Root root(QSize(1280, 720));
    SplashScreenPage* splash = openSplash(root);
    QVERIFY(splash);
    QTRY_VERIFY_WITH_TIMEOUT(splash->isFirstLaunch().has_value(), kWaitMs);
    timers.advance(1);
    for (auto& reply : std::exchange(unanswered, {})) reply(true, Json());
    for (auto& reply : std::exchange(unanswered, {})) reply(true, Json());
    timers.advance(2000);
    PlatformChannels::setHandlerForTests({});
    QCOMPARE(routes.names(), QStringList{"/home"});
    QCOMPARE(routesWhenMaximised, qsizetype(0));
  }

  void showsTheEditionTitleAndBottomLine() {
    ManualTimers timers;
    RouteRecorder routes;
    Root root(QSize(400, 800));
    SplashScreenPage* splash = openSplash(root);
    auto* title = splash->findChild<QLabel*>("SplashTitle");
    auto* bottom = splash->findChild<QLabel*>("SplashBottomLine");
    QVERIFY(title && bottom);
    QCOMPARE(title->text(), QString("Wrenfield \nUTME 2025"));
    QCOMPARE(bottom->text(), QString("The Best UTME CBT Practice Software"));
    QCOMPARE(title->font().pixelSize(), 30);
    QCOMPARE(title->font().weight(), QFont::Black);
    // Both lines are drawn in the edition's main colour (the solid middle of a stroke has it),
    // in its shade that reads on the page's gradient: a shade of the primary swatch.
    const auto primaries = ReadableColour::primaryShades(PartnerParams::instance());
    for (QLabel* line : {title, bottom}) {
      const double needed = ReadableColour::needed(line->font());
      const QColor colour = SplashScreenPage::brandColour(needed);
      QVERIFY(std::find(primaries.begin(), primaries.end(), colour) != primaries.end());
      for (const QColor end : {PartnerParams::instance().primary100(), PartnerParams::instance().accent100()})
        QVERIFY(ReadableColour::contrast(colour, SplashScreenPage::overWindow(end)) >= needed);
      const QImage shot = line->grab().toImage();
      bool found = false;
      for (int y = 0; y < shot.height() && !found; ++y)
        for (int x = 0; x < shot.width() && !found; ++x) found = shot.pixelColor(x, y).rgb() == colour.rgb();
      QVERIFY2(found, qPrintable(line->objectName()));
    }
    // The bottom line sits 7 above the edge; the logo group a third of the way down.
    QCOMPARE(splash->height() - bottom->geometry().bottom() - 1, 7);
    QWidget* group = splash->findChild<QWidget*>("SplashLogoGroup");
    const int freeSpace = splash->height() - 7 - 2 - group->height() - bottom->height();
    QVERIFY(qAbs(group->y() - 1 - freeSpace / 3) <= 2);
  }

  // The background runs from the edition's light accent at the top to its light main colour at
  // the bottom, each at 150 of 255 over the window colour.
  void theBackgroundIsTheEditionsLightColoursOverTheWindow() {
    ManualTimers timers;
    RouteRecorder routes;
    Root root(QSize(400, 800));
    SplashScreenPage* splash = openSplash(root);
    const QImage shot = splash->grab().toImage();
    const auto expected = [](QColor c) {
      const auto mix = [](int v) { return (v * 150 + 0xFA * 105) / 255.0; };
      return std::array<double, 3>{mix(c.red()), mix(c.green()), mix(c.blue())};
    };
    const PartnerParams& edition = PartnerParams::instance();
    const std::pair<int, QColor> rows[] = {{0, edition.accent100()}, {shot.height() - 1, edition.primary100()}};
    for (const auto& [y, colour] : rows) {
      const QColor got = shot.pixelColor(2, y);
      const auto want = expected(colour);
      QVERIFY2(
          qAbs(got.red() - want[0]) <= 1.5 && qAbs(got.green() - want[1]) <= 1.5 && qAbs(got.blue() - want[2]) <= 1.5,
          qPrintable(QString("row %1: %2").arg(y).arg(got.name())));
    }
  }

  void theRootRouteIsTheSplash() {
    ManualTimers timers;
    RouteGenerator::clearPagesForTests();
    registerFrontDoorRoutes();
    std::unique_ptr<QWidget> page(RouteGenerator::generateRoute({"/", {}}));
    QVERIFY(qobject_cast<SplashScreenPage*>(page.get()));
    RouteGenerator::clearPagesForTests();
  }
};

WF_REGISTER_TEST(SplashScreenTest)
#include "splash_screen_test.moc"
