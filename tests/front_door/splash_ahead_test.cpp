// The splash's move when the next page has pieces to build ahead: one piece a turn, the page
// a turn after the last, laid out and painted off screen a part a turn, and shown a turn after
// that; nothing more once another page has taken the splash's place, and a page made ahead and
// not shown is not kept.
#include "front_door_fixture.h"
#include "pages/splash/splash_screen_page.h"
#include "support/route/page_ahead.h"

#include <QPointer>

#include <algorithm>
#include <numeric>

using namespace wf;
using namespace wf::test;

namespace {

// The app's one-shot waits run by hand a turn at a time: the next turn runs the one wait
// that falls due first and not those it asks for.
struct TurnTimers {
  struct Pending {
    qint64 due;
    QPointer<QObject> context;
    bool hadContext;
    std::function<void()> fn;
  };
  qint64 now = 0;
  std::vector<Pending> pending;
  TurnTimers() {
    Clock::setSchedulerForTests([this](int ms, QObject* context, std::function<void()> fn) {
      pending.push_back({now + ms, context, context != nullptr, std::move(fn)});
    });
  }
  ~TurnTimers() { Clock::setSchedulerForTests({}); }
  bool turn() {
    if (pending.empty()) return false;
    auto next = pending.begin();
    for (auto it = pending.begin(); it != pending.end(); ++it)
      if (it->due < next->due) next = it;
    Pending due = std::move(*next);
    pending.erase(next);
    now = due.due;
    if (!due.hadContext || due.context) due.fn();
    return true;
  }
};

}  // namespace

class SplashAheadTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { freshRun("splash_ahead"); }

  void buildsThePiecesATurnEachThenOpensThePage_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("replacedIn");  // the step that puts another page in the splash's place; -1: none
    // The turn after the page is made in which the test puts another page in the splash's place
    // (while the page is laid out or painted ahead); -1: none.
    QTest::addColumn<int>("replacedAfterMade");
    QTest::newRow("nothing to build") << 0 << -1 << -1;
    QTest::newRow("one piece") << 1 << -1 << -1;
    QTest::newRow("three pieces") << 3 << -1 << -1;
    QTest::newRow("another page in its place during the first") << 2 << 0 << -1;
    QTest::newRow("another page in its place during the second") << 3 << 1 << -1;
    QTest::newRow("another page in its place while the page is laid out") << 1 << -1 << 1;
    QTest::newRow("another page in its place while the page is painted") << 1 << -1 << 3;
  }
  void buildsThePiecesATurnEachThenOpensThePage() {
    QFETCH(int, steps);
    QFETCH(int, replacedIn);
    QFETCH(int, replacedAfterMade);
    PrefsHandler::saveUser(sampleUser());  // the move goes home, on a first launch
    TurnTimers timers;
    ChannelRecorder channels;
    RouteRecorder routes;
    Root root(QSize(1280, 720));
    QStringList done;
    int made = 0;
    RouteGenerator::setAhead("/home", [&] {
      ++made;
      std::vector<RouteGenerator::AheadStep> list;
      for (int i = 0; i < steps; ++i) {
        list.push_back([&, i](QObject* context) {
          QVERIFY(qobject_cast<SplashScreenPage*>(context));
          done << QString::number(i);
          if (i == replacedIn) root.nav->pushReplacement(RouteRecorder::stub("OtherPage"));
        });
      }
      return list;
    });
    RouteGenerator::setPage("/", [] { return new SplashScreenPage; });
    root.nav->pushNamed("/");
    auto* splash = qobject_cast<SplashScreenPage*>(root.nav->currentPage());
    QVERIFY(splash);
    QTRY_VERIFY_WITH_TIMEOUT(splash->isFirstLaunch().has_value(), kWaitMs);
    const QSize splashSize = splash->size();
    // Nothing is built before the move's own turn.
    while (made == 0) QVERIFY(timers.turn());
    QCOMPARE(timers.now, qint64(SplashMove::waitMs(true)));
    // Then turn by turn (the move's own is turn 0): what each turn built, the turn that made the
    // page and the one that showed it.
    int turn = 0, madeAt = -1, shownAt = -1;
    QList<int> builtIn;
    QPointer<QWidget> page;
    auto look = [&] {
      builtIn << int(done.size()) - std::accumulate(builtIn.begin(), builtIn.end(), 0);
      if (madeAt < 0 && !routes.opened.empty()) {
        madeAt = turn;
        page = root.nav->findChild<QWidget*>("FakeHomePage");
      }
      if (root.topName() == QLatin1String("FakeHomePage")) {
        shownAt = turn;
      } else if (page) {
        // Made ahead: under the splash, hidden, where the splash lies.
        QVERIFY(page->isHidden());
        QCOMPARE(page->size(), splashSize);
      }
    };
    look();
    while (shownAt < 0 && timers.turn()) {
      ++turn;
      look();
      if (madeAt >= 0 && turn == madeAt + replacedAfterMade)
        root.nav->pushReplacement(RouteRecorder::stub("OtherPage"));
    }
    QCOMPARE(made, 1);
    const int ran = replacedIn >= 0 ? replacedIn + 1 : steps;
    QCOMPARE(done.size(), ran);
    for (int i = 0; i < ran; ++i) QCOMPARE(done[i], QString::number(i));
    for (int n : builtIn) QVERIFY(n <= 1);
    if (steps > 0) QCOMPARE(builtIn.first(), 1);  // the first piece in the move's own turn
    if (replacedIn >= 0 || replacedAfterMade >= 0) {
      QCOMPARE(shownAt, -1);
      QCOMPARE(root.topName(), QString("OtherPage"));
      QCOMPARE(root.nav->depth(), 1);
      if (replacedIn >= 0) QVERIFY(routes.opened.empty());
      // A page made ahead and not shown goes with the splash.
      QTRY_VERIFY_WITH_TIMEOUT(!page, kWaitMs);
      QVERIFY(!root.nav->findChild<QWidget*>("FakeHomePage"));
      // The flag is left for the launch that does go home.
      QVERIFY(!PrefsHandler::getSettings().contains("is_first_launch") ||
              PrefsHandler::getSettings()["is_first_launch"] == true);
      return;
    }
    QCOMPARE(routes.names(), QStringList{"/home"});
    // Made in a turn of its own after the last piece's (in the move's when there are none), then
    // laid out a turn and painted a band a turn off screen, and shown in the turn after.
    QCOMPARE(madeAt, steps);
    QCOMPARE(shownAt, madeAt + 2 + PageAhead::kBands);
    for (int i = madeAt; i < builtIn.size(); ++i) QCOMPARE(builtIn[i], 0);
    QVERIFY(page);
    QCOMPARE(root.nav->currentPage(), page.data());
    QVERIFY(page->isVisible());
    QCOMPARE(root.nav->depth(), 1);
  }
};

WF_REGISTER_TEST(SplashAheadTest)
#include "splash_ahead_test.moc"
