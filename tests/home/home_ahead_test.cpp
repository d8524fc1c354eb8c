// The home page's pieces built ahead of it: the next page takes them and is the page it would
// have been without them; a piece it cannot use is not kept, nor one that no page takes.
#include "home_fixture.h"

#include "fragments/home/main_page/main_page_components.h"
#include "fragments/home/side_drawer.h"
#include "support/responsive/responsive_prop.h"

#include <QImage>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <utility>

using namespace wf;
using namespace wf::test;

namespace {

// Every widget of the page in order: its class, name, whether shown and where.
QStringList shape(QWidget* page) {
  QStringList out;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    const QRect at(w->mapTo(page, QPoint()), w->size());
    out << QStringLiteral("%1 '%2' %3 %4,%5 %6x%7")
               .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
               .arg(w->isVisibleTo(page))
               .arg(at.x())
               .arg(at.y())
               .arg(at.width())
               .arg(at.height());
  }
  return out;
}

// The pieces the steps built (the top-level widgets that were not there before them): the
// tab's content first, then the drawer.
QList<QPointer<QWidget>> runSteps(QObject* context) {
  const QWidgetList before = QApplication::topLevelWidgets();
  for (const auto& step : HomePage::aheadSteps()) step(context);
  QList<QPointer<QWidget>> pieces;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!before.contains(w)) pieces << w;
  std::stable_sort(pieces.begin(), pieces.end(), [](const QPointer<QWidget>& a, const QPointer<QWidget>& b) {
    return !qobject_cast<SideDrawer*>(a.data()) && qobject_cast<SideDrawer*>(b.data());
  });
  return pieces;
}

// Shown and laid out, with the banner's picture (drawn on a worker) in.
void settleHome(HomeRoot& root) {
  QVERIFY(QTest::qWaitForWindowExposed(root.nav.get(), kWaitMs));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::processEvents();
  if (auto* banner = root.home() ? root.home()->findChild<ImageCarousel*>("Banner") : nullptr)
    QTRY_VERIFY_WITH_TIMEOUT(banner->showsPicture(), kWaitMs);
}

}  // namespace

class HomeAheadTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { freshHomeRun("home_ahead"); }
  void cleanup() { RouteGenerator::clearPagesForTests(); }

  void aPageMadeAfterItsPiecesIsThePageMadeWithout_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("stateTab");
    QTest::addColumn<int>("pieces");
    QTest::newRow("desktop, first tab") << QSize(1280, 720) << 0 << 2;
    QTest::newRow("desktop, forum tab") << QSize(1280, 720) << 1 << 2;
    QTest::newRow("desktop, profile tab") << QSize(1100, 800) << 2 << 2;
    QTest::newRow("mobile, the state on the forum tab") << QSize(400, 800) << 1 << 1;
  }
  void aPageMadeAfterItsPiecesIsThePageMadeWithout() {
    QFETCH(QSize, size);
    QFETCH(int, stateTab);
    QFETCH(int, pieces);
    HomeRoot root(size);
    PlatformStateManager::instance()->changePageByIndex(stateTab);
    root.nav->pushNamed("/home");
    settleHome(root);
    QVERIFY(root.home());
    const QStringList without = shape(root.home());
    const QImage withoutPicture = root.home()->grab().toImage();

    QObject context;
    const QList<QPointer<QWidget>> built = runSteps(&context);
    QCOMPARE(built.size(), pieces);
    root.nav->pushReplacementNamed("/home");
    settleHome(root);
    HomePage* with = root.home();
    QVERIFY(with);
    for (const QPointer<QWidget>& piece : built) {
      QVERIFY(piece);
      QVERIFY2(with->isAncestorOf(piece), piece->metaObject()->className());
    }
    QCOMPARE(shape(with), without);
    QCOMPARE(with->grab().toImage(), withoutPicture);
  }

  void piecesNoPageTakesAreNotKept_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("between");
    QTest::addColumn<QList<bool>>("taken");  // the tab's content, then the drawer
    QTest::newRow("nothing changed") << QSize(1280, 720) << "nothing" << QList<bool>{true, true};
    QTest::newRow("another tab chosen") << QSize(1280, 720) << "another tab" << QList<bool>{false, true};
    QTest::newRow("the window narrowed to the mobile form")
        << QSize(1280, 720) << "narrower" << QList<bool>{true, false};
    QTest::newRow("the context gone first") << QSize(1280, 720) << "context gone" << QList<bool>{false, false};
  }
  void piecesNoPageTakesAreNotKept() {
    QFETCH(QSize, size);
    QFETCH(QString, between);
    QFETCH(QList<bool>, taken);
    HomeRoot root(size);
    settleHome(root);
    auto context = std::make_unique<QObject>();
    const QList<QPointer<QWidget>> built = runSteps(context.get());
    QCOMPARE(built.size(), taken.size());
    if (between == "another tab") PlatformStateManager::instance()->changePageByIndex(1);
    if (between == "narrower") {
      root.resize(400);
      QTRY_VERIFY_WITH_TIMEOUT(!ResponsiveProp::current().isDesktop(), kWaitMs);
    }
    if (between == "context gone") context.reset();
    root.nav->pushNamed("/home");
    settleHome(root);
    HomePage* home = root.home();
    QVERIFY(home);
    for (qsizetype i = 0; i < built.size(); ++i) {
      if (taken[i]) {
        QVERIFY2(built[i] && home->isAncestorOf(built[i]), qPrintable(QString::number(i)));
      } else {
        QVERIFY2(!built[i], qPrintable(QString::number(i)));
      }
    }
    // What the page took stays with it when the context goes.
    context.reset();
    for (qsizetype i = 0; i < built.size(); ++i) QCOMPARE(bool(built[i]), bool(taken[i]));
  }

  // A home page left idle builds the next one's pieces, so a return to the home takes them
  // rather than building them in the event that opens it; a tab that shows the user's details
  // is not built ahead, as they may change meanwhile.
  void aReturnToTheHomeFindsItsPiecesBuilt_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("stateTab");
    QTest::addColumn<int>("pieces");
    QTest::newRow("desktop, first tab") << QSize(1280, 720) << 0 << 2;
    QTest::newRow("mobile") << QSize(400, 800) << 0 << 1;
    QTest::newRow("desktop, profile tab") << QSize(1100, 800) << 2 << 0;
  }
  void aReturnToTheHomeFindsItsPiecesBuilt() {
    QFETCH(QSize, size);
    QFETCH(int, stateTab);
    QFETCH(int, pieces);
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> due;
    auto noMoreTimers = qScopeGuard([] { Clock::setSchedulerForTests([](int, QObject*, std::function<void()>) {}); });
    Clock::setSchedulerForTests(
        [&due](int, QObject* context, std::function<void()> run) { due.emplace_back(context, std::move(run)); });
    HomeRoot root(size);
    PlatformStateManager::instance()->changePageByIndex(stateTab);
    root.nav->pushNamed("/home");
    settleHome(root);
    const QWidgetList before = QApplication::topLevelWidgets();
    // The page's start-up delay passes, then its steps run a turn each.
    for (int turn = 0; turn < 10 && !due.empty(); ++turn)
      for (auto& [context, run] : std::exchange(due, {}))
        if (context) run();
    QVERIFY(due.empty());
    QList<QPointer<QWidget>> built;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!before.contains(w)) built << w;
    QCOMPARE(built.size(), pieces);

    root.nav->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    root.nav->pushNamed("/home");
    settleHome(root);
    QVERIFY(root.home());
    for (const QPointer<QWidget>& piece : built) {
      QVERIFY(piece);
      QVERIFY2(root.home()->isAncestorOf(piece), piece->metaObject()->className());
    }
  }
};

WF_REGISTER_TEST(HomeAheadTest)
#include "home_ahead_test.moc"
