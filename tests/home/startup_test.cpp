// What the home page does 100 ms after it opens: it follows the host window's life cycle into
// "app_state" and offers a stored unfinished exam; a page closed before then does neither.
#include "home_fixture.h"

#include "dialogs/pending_exam/notify_pending_exam_dialog.h"
#include "pages/home/app_lifecycle.h"
#include "support/prefs/preference_file.h"
#include "util/core/app_paths.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QWindowStateChangeEvent>

using namespace wf;
using namespace wf::test;

namespace {

// Tests the home page's delayed start without waiting for it: Clock's scheduler is swapped for one
// that files each delay with its action, and a test runs the action by hand when it wants. The
// outcome is read from the page's observing flag, from the pending exam dialog and from the stored
// state. One test puts the real scheduler back and waits instead. The swap must be undone after
// each test, because its lambda holds the test object and would go on catching delays.
struct Scheduled {
  int ms = -1;
  std::function<void()> action;
};

// The dialog is looked for among the top-level windows, not under the page. It must be visible, so
// one that was closed but not yet deleted counts as gone; null means none is shown.
NotifyPendingExamDialog* shownDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<NotifyPendingExamDialog*>(w); d && d->isVisible()) return d;
  return nullptr;
}

// The preference as it stands in the file on disk.
std::optional<QString> storedOnDisk(const QString& key) {
  // Reads through a PreferenceFile of its own instead of PrefsHandler, so the check rests on what
  // was written out.
  return PreferenceFile(AppPaths::appSupportFile(PrefsHandler::kFileName)).get(key);
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT
  std::vector<Scheduled> scheduled_;

  void captureScheduler() {
    scheduled_.clear();
    // The QObject passed along is ignored, so a captured action can still be run after its page
    // was closed; closedWithin100msSkipsTheStartUpActions relies on that.
    Clock::setSchedulerForTests([this](int ms, QObject*, std::function<void()> action) {
      scheduled_.push_back({ms, std::move(action)});
    });
  }

 private slots:
  void init() {
    freshHomeRun("startup");
    captureScheduler();
  }
  void cleanup() {
    // An empty function brings the real timer back.
    Clock::setSchedulerForTests({});
    RouteGenerator::clearPagesForTests();
  }

  void pendingExamIsOfferedAfter100ms_data() {
    QTest::addColumn<bool>("pending");
    QTest::newRow("stored exam") << true;
    QTest::newRow("none") << false;
  }
  void pendingExamIsOfferedAfter100ms() {
    QFETCH(bool, pending);
    if (pending) PrefsHandler::saveExamJson(Json{{"id", 1}});
    HomeRoot root(QSize(1280, 720));
    root.nav->pushNamed("/home");
    QCOMPARE(int(scheduled_.size()), 1);
    QCOMPARE(scheduled_[0].ms, 100);
    QVERIFY(!shownDialog());  // nothing before the delay
    QVERIFY(!root.home()->isObservingLifecycle());
    scheduled_[0].action();
    QCoreApplication::processEvents();
    // Observing starts in both rows; the stored exam decides only whether the dialog appears.
    QVERIFY(root.home()->isObservingLifecycle());
    QCOMPARE(shownDialog() != nullptr, pending);
    if (pending) {
      QCOMPARE(shownDialog()->windowTitle(), NotifyPendingExamDialog::kTitle);
      QTest::mouseClick(shownDialog()->laterButton(), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(!shownDialog(), kWaitMs);
      QVERIFY(PrefsHandler::hasPendingExam());  // "Later" keeps it
    }
  }

  // A page made ahead waits hidden under the splash: its 100 ms count from its showing, so the
  // pending exam is still offered however long the wait.
  void aPageMadeAheadOffersThePendingExamOnceShown() {
    PrefsHandler::saveExamJson(Json{{"id", 1}});
    HomeRoot root(QSize(1280, 720));
    root.nav->pushNamed("/contact-us-page");
    auto* home = new HomePage;
    root.nav->prepare(home);
    QVERIFY(home->isHidden());
    // Nothing may be scheduled while the page is hidden, or the delay could run out before the
    // page is seen.
    QVERIFY(scheduled_.empty());
    root.nav->pushReplacement(home);
    QCOMPARE(root.home(), home);
    QCOMPARE(int(scheduled_.size()), 1);
    QCOMPARE(scheduled_[0].ms, HomePage::kStartupDelayMs);
    scheduled_[0].action();
    QCoreApplication::processEvents();
    QVERIFY(home->isObservingLifecycle());
    QVERIFY(shownDialog());
  }

  void closedWithin100msSkipsTheStartUpActions() {
    PrefsHandler::saveExamJson(Json{{"id", 1}});
    HomeRoot root(QSize(1280, 720));
    // A page underneath, so that the pop further down still leaves one on the stack.
    root.nav->pushNamed("/contact-us-page");
    root.nav->pushNamed("/home");
    // The pointer turns null if the pop deletes the page, so the last check accepts a deleted page
    // as well as one that lives on without observing.
    QPointer<HomePage> home = root.home();
    QCOMPARE(int(scheduled_.size()), 1);
    root.nav->pop();  // closed before the 100 ms
    scheduled_[0].action();
    QCoreApplication::processEvents();
    QVERIFY(!shownDialog());
    QVERIFY(!home || !home->isObservingLifecycle());
  }

  void theRealTimerFires() {
    PrefsHandler::saveExamJson(Json{{"id", 1}});
    // Undoes the capture from init() for this test; the wait has to be longer than the 100 ms
    // delay.
    Clock::setSchedulerForTests({});
    HomeRoot root(QSize(1280, 720));
    root.nav->pushNamed("/home");
    QTRY_VERIFY_WITH_TIMEOUT(shownDialog(), kWaitMs);
  }

  void statesForWindowEvents_data() {
    QTest::addColumn<int>("event");
    QTest::addColumn<QStringList>("states");
    QTest::newRow("activate") << int(QEvent::WindowActivate) << QStringList{"resumed"};
    QTest::newRow("deactivate") << int(QEvent::WindowDeactivate) << QStringList{"inactive"};
    QTest::newRow("close") << int(QEvent::Close) << QStringList{"detached"};
    QTest::newRow("other") << int(QEvent::Resize) << QStringList{};
  }
  void statesForWindowEvents() {
    QFETCH(int, event);
    QFETCH(QStringList, states);
    QWidget window;
    // A bare QEvent carries only its type, so a row whose handling needs a subclass, such as a
    // window state change, won't fit here; minimising is tested on a real window below.
    QEvent e(static_cast<QEvent::Type>(event));
    QCOMPARE(AppLifecycleObserver::statesFor(&e, &window), states);
    QVERIFY(!AppLifecycleObserver::isStored("hidden"));
    QVERIFY(!AppLifecycleObserver::isStored("inactive"));
  }

  // The window's own events reach the preference file: activation, minimising, closing.
  void appStateFollowsTheHostWindow() {
    HomeRoot root(QSize(1280, 720));
    root.nav->pushNamed("/home");
    // The page observes its window only once this action has run, so events sent earlier would
    // leave no state.
    scheduled_[0].action();
    QWidget* window = root.home()->window();
    QCOMPARE(window, root.nav.get());

    // Sent straight to the window, so the result is there on return and doesn't depend on the
    // desktop granting activation. The minimising below goes through the window system and is
    // therefore waited for.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activate);
    QCOMPARE(PrefsHandler::getAppState(), std::optional<QString>("resumed"));

    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(window, &deactivate);
    QCOMPARE(PrefsHandler::getAppState(), std::optional<QString>("resumed"));  // inactive is not stored

    window->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    QTRY_COMPARE_WITH_TIMEOUT(PrefsHandler::getAppState(), std::optional<QString>("paused"), kWaitMs);

    window->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    QTRY_COMPARE_WITH_TIMEOUT(PrefsHandler::getAppState(), std::optional<QString>("resumed"), kWaitMs);

    window->close();
    QCOMPARE(PrefsHandler::getAppState(), std::optional<QString>("detached"));
    // Checked without a wait: the state must be in the file by the time close() returns.
    QCOMPARE(storedOnDisk(PrefsHandler::kAppState), std::optional<QString>("detached"));
  }
};

WF_REGISTER_TEST(StartupTest)
#include "startup_test.moc"
