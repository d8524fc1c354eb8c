/*
 * Runs the application's start-up with a mount callback that hands the root widget to the test,
 * then checks what is in place at that moment and what appears when there is no splash page or the
 * store cannot open. Start-up may finish through the event loop, so each test waits for the root
 * or the returned future before looking at the result. The store, controllers and pages are shared
 * across the process, so they are reset around the tests.
 */
#include "dto/app_global_provider.h"
#include "layout/platform/platform_state_manager.h"
#include "pages/error/error_page.h"
#include "settle.h"
#include "support/exam/answer_question.h"
#include "support/prefs/prefs_handler.h"
#include "support/route/app_start.h"
#include "support/route/controller_registry.h"
#include "support/route/forum_state_manager.h"
#include "support/route/navigator.h"
#include "support/route/route_generator.h"
#include "test_registry.h"
#include "util/core/log.h"
#include "util/partners/partner_params.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace wf;

class StartupTest : public QObject {
  Q_OBJECT
 private slots:
  // Leftovers from an earlier test could let the checks in the mount callback pass without
  // start-up having done the work.
  void init() {
    test::freshDataDir("startup");
    PrefsHandler::closeForTests();
    ControllerRegistry::clearForTests();
    RouteGenerator::clearPagesForTests();
    AppGlobalProvider::instance().resetForTests();
  }
  void cleanup() {
    ControllerRegistry::clearForTests();
    RouteGenerator::clearPagesForTests();
  }

  void mountsTheRootAfterTheStoreAndTheControllers() {
    LogCapture log;
    std::unique_ptr<QWidget> root;
    QStringList order;
    AppStart::main(
        "wrenfield",
        [&](QWidget* w) {
          order << "mount";
          // Everything a screen may need is in place before the root exists.
          QVERIFY(PrefsHandler::isOpen());
          QVERIFY(ForumStateManager::instance() && PlatformStateManager::instance());
          QVERIFY(ControllerRegistry::find<AnswerQuestion>());
          // A failed QVERIFY returns only from this lambda, so root then stays null and the wait
          // below fails as well. From here the test owns the root.
          root.reset(w);
        },
        [&] {
          order << "pages";
          RouteGenerator::setPage("/", [] {
            auto* splash = new QLabel("splash");
            splash->setObjectName("Splash");
            return splash;
          });
        });
    QVERIFY(log.contains("Wrenfield main called"));
    QTRY_VERIFY_WITH_TIMEOUT(root != nullptr, wf::test::kWaitMs);
    // The root opens "/" straight away, so the pages have to be registered before it is mounted.
    QCOMPARE(order, (QStringList{"pages", "mount"}));
    auto* nav = qobject_cast<Navigator*>(root.get());
    QVERIFY(nav);
    QCOMPARE(Navigator::instance(), nav);
    QCOMPARE(nav->depth(), 1);
    QCOMPARE(nav->currentPage()->objectName(), QString("Splash"));
    QCOMPARE(nav->windowTitle(), QString("Wrenfield"));
    QCOMPARE(QApplication::palette().color(QPalette::Highlight), QColor::fromRgba(0xFF27B34F));
    QCOMPARE(PlatformStateManager::instance()->pageIndex(), 0);
    QVERIFY(!PlatformStateManager::instance()->popFlag());
    QVERIFY(!ControllerRegistry::find<AnswerQuestion>()->examCourse());
    // The stored user is not read at start-up.
    QVERIFY(!AppGlobalProvider::instance().user());
    QVERIFY(!AppGlobalProvider::instance().isInitialised());
  }

  void rootWithoutASplashShowsTheErrorPage() {
    std::unique_ptr<QWidget> root;
    // Nothing registers a page and init has cleared any earlier ones, so "/" has none; the
    // navigator still mounts, with the error page on it.
    QFuture<void> done = AppStart::initMain([&](QWidget* w) { root.reset(w); }, {});
    QTRY_VERIFY_WITH_TIMEOUT(done.isFinished(), wf::test::kWaitMs);
    auto* nav = qobject_cast<Navigator*>(root.get());
    QVERIFY(nav && qobject_cast<ErrorPage*>(nav->currentPage()));
  }

  void aStoreThatCannotOpenShowsWhyInTheWindow() {
    LogCapture log;
    std::unique_ptr<QWidget> root;
    bool pagesRegistered = false;
    // The opener throws directly instead of returning a failed future, and start-up must turn that
    // into a window too.
    QFuture<void> done = AppStart::initMain([&](QWidget* w) { root.reset(w); }, [&] { pagesRegistered = true; },
                                            []() -> QFuture<void> { throw std::runtime_error("disk is read-only"); });
    QTRY_VERIFY_WITH_TIMEOUT(done.isFinished(), wf::test::kWaitMs);
    QVERIFY(root);
    QCOMPARE(root->objectName(), QString("StartupError"));
    QVERIFY(root->findChild<QLabel*>("StartupErrorText")->text().contains("disk is read-only"));
    QVERIFY(log.contains("Start-up failed: disk is read-only"));
    QVERIFY(!pagesRegistered);
    // The first test does create one, so this also relies on nothing being left over from it.
    QVERIFY(!PlatformStateManager::instance());
  }
};

WF_REGISTER_TEST(StartupTest)
#include "test_startup.moc"
