/*
 * Tests the page frame and its lists at different window widths: which app bar and side panels
 * appear, how back and home actions change shared state, and how lists build their items in
 * slices. Most tests make a Navigator, resize it to choose the form, push a page and then look at
 * the widgets. PlatformStateManager and AppGlobalProvider are shared by the tests, so a test that
 * changes them has to put them back. Lists do part of their work from the event loop, which is why
 * many checks wait with a timeout and others deliberately run before the loop gets a turn.
 */
#include "dto/app_global_provider.h"
#include "layout/app_bar_layout.h"
#include "layout/custom_app_bar.h"
#include "layout/page_layout.h"
#include "layout/platform/platform_state_manager.h"
#include "layout/platform_layout.h"
#include "pages/sample/sample_page.h"
#include "settle.h"
#include "support/responsive/platform_list.h"
#include "support/responsive/platform_params.h"
#include "support/responsive/platform_widgets.h"
#include "support/route/controller_registry.h"
#include "support/route/navigator.h"
#include "test_registry.h"
#include "util/core/platform_channels.h"
#include "util/partners/partner_params.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLayout>
#include <QScrollBar>
#include "support/responsive/masonry_layout.h"
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>
#include <set>
#include <vector>

using namespace wf;

namespace {
// The object name lets a test find the panel again with findChild() after the layout has taken it
// over.
QLabel* panel(const QString& name) {
  auto* l = new QLabel(name);
  l->setObjectName(name);
  l->setFixedWidth(120);
  return l;
}

// A list whose every item takes longer than a slice to build: one item a slice.
PlatformList* costlyList(int count) {
  return new PlatformList(
      [](int i) {
        // Sleeping one millisecond past the slice limit uses up the whole slice, whatever the
        // speed of the machine.
        QThread::msleep(LazyItemView::kSliceMs + 1);
        auto* l = new QLabel(QString::number(i));
        l->setFixedHeight(20);
        return l;
      },
      count);
}

// Every size a widget is given, in order.
class SizeLog : public QObject {
 public:
  std::vector<QSize> sizes;

 protected:
  // A widget already has its new size when the resize event reaches the filter, so size() gives
  // the new value. The base class result lets the event go on to the widget.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) sizes.push_back(static_cast<QWidget*>(watched)->size());
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

class FrameTest : public QObject {
  Q_OBJECT
  // A fixed wait: a list not on screen builds no more than its first row by then.
  static constexpr int kUnshownMs = 100;
  // A fixed wait: a few build slices: a long list is not built whole in them.
  static constexpr int kFewSlicesMs = 50;
 private slots:
  void initTestCase() {
    PartnerParams::setPartner("wrenfield");
    // Clearing first makes sure the tests start with a new PlatformStateManager and not with one
    // left by another test class.
    ControllerRegistry::clearForTests();
    ControllerRegistry::put(std::make_unique<PlatformStateManager>());
  }
  void cleanupTestCase() { ControllerRegistry::clearForTests(); }

  void formByWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("desktopFrame");
    QTest::addColumn<bool>("mobileAppBar");
    // The frame changes between 599 and 600. The 799 and 800 rows show that the breakpoint at 800,
    // which PageLayout uses, has no effect on this layout.
    QTest::newRow("599") << 599 << false << true;
    QTest::newRow("600") << 600 << true << false;
    QTest::newRow("799") << 799 << true << false;
    QTest::newRow("800") << 800 << true << false;
  }
  void formByWidth() {
    QFETCH(int, width);
    QFETCH(bool, desktopFrame);
    QFETCH(bool, mobileAppBar);
    Navigator nav;
    nav.resize(width, 700);
    auto* body = new QLabel("body");
    auto* layout = new PlatformLayout(
        {.sidePanels = {panel("left"), panel("middle"), panel("right")}, .body = body, .title = "Saved Results"});
    nav.push(layout);
    nav.show();
    QCOMPARE(layout->isDesktopForm(), desktopFrame);
    // The unused app bar must not exist at all, while the side panels are kept and merely hidden
    // in the mobile form.
    QCOMPARE(layout->findChild<AppBarLayout*>() != nullptr, mobileAppBar);
    QCOMPARE(layout->findChild<CustomAppBar*>() != nullptr, desktopFrame);
    QCOMPARE(body->isVisible(), true);
    const auto* left = layout->findChild<QLabel*>("left");
    const auto* middle = layout->findChild<QLabel*>("middle");
    const auto* right = layout->findChild<QLabel*>("right");
    QCOMPARE(left->isVisible(), desktopFrame);
    QCOMPARE(right->isVisible(), desktopFrame);
    // Of three panels the first and last are placed at the sides. The middle one stays hidden in
    // both forms.
    QVERIFY(!middle->isVisible());
    if (desktopFrame) {
      // Panels and body may have different parents, so their positions are compared in the
      // coordinates of the layout.
      QVERIFY(left->mapTo(layout, QPoint()).x() < body->mapTo(layout, QPoint()).x());
      QVERIFY(right->mapTo(layout, QPoint()).x() > body->mapTo(layout, QPoint()).x());
    }
    // The same body survives a resize across the breakpoint.
    nav.resize(desktopFrame ? 500 : 900, 700);
    // The form switches within resize() itself, so it is checked at once. The body may become
    // visible a little later.
    QCOMPARE(layout->isDesktopForm(), !desktopFrame);
    QCOMPARE(layout->body(), body);
    QTRY_VERIFY_WITH_TIMEOUT(body->isVisible(), test::kWaitMs);
  }

  void onePanelStandsLeft() {
    Navigator nav;
    nav.resize(1000, 600);
    auto* body = new QLabel("body");
    auto* layout = new PlatformLayout({.sidePanels = {panel("only")}, .body = body, .title = "T"});
    nav.push(layout);
    nav.show();
    QVERIFY(layout->findChild<QLabel*>("only")->x() < body->mapTo(layout, QPoint()).x());
  }

  void pageLayoutBarDisappearsAt800AndExamHasNoSideInsets() {
    Navigator nav;
    nav.resize(799, 600);
    auto* page = new PageLayout({.body = new QLabel("x"), .title = "Exam", .subtitle = ""});
    nav.push(page);
    nav.show();
    QVERIFY(page->appBar());
    // An empty subtitle counts as none, and the bar keeps its plain toolbar height.
    QCOMPARE(page->appBar()->subtitle(), std::nullopt);
    QCOMPARE(page->appBar()->toolbarHeight(), AppBarLayout::kToolbarHeight);
    QCOMPARE(page->findChild<QWidget*>("PageBody")->layout()->contentsMargins(), QMargins(0, 8, 0, 8));
    nav.resize(800, 600);
    QVERIFY(!page->appBar());
    auto* other = new PageLayout({.body = new QLabel("y"), .title = "Results", .subtitle = "Maths"});
    nav.push(other);
    // Margins run left, top, right, bottom. The page titled "Exam" has 0 at the sides and this one
    // has 10, with 8 above and below in both.
    QCOMPARE(other->findChild<QWidget*>("PageBody")->layout()->contentsMargins(), QMargins(10, 8, 10, 8));
  }

  void desktopBackAndHomeActions() {
    auto* state = PlatformStateManager::instance();
    // Page index, pop flag and user outlive a test, so they are set to known values before
    // anything is checked.
    state->changePageByIndex(0);
    state->popPage(false);
    AppGlobalProvider::instance().resetForTests();
    Navigator nav;
    nav.resize(1000, 600);
    nav.push(new QWidget);
    auto* page = new PlatformLayout({.body = new QLabel("b"), .title = "New User", .showBack = false});
    nav.push(page);
    // This layout is not pushed on the navigator, so the test deletes it itself at the end.
    auto* home = new PlatformLayout({.body = new QLabel("h"), .title = "Home", .isHome = true});
    nav.show();
    QVERIFY(!page->appBar()->isBackShown());
    state->popPage(true);
    // The pop flag brings the back button up even though the page was made with showBack off.
    QVERIFY(page->appBar()->isBackShown());
    state->popPage(false);

    // The Qor edition's home (Home, Forum, Profile): no Tutors entry; Profile selects tab 2.
    QCOMPARE(home->appBar()->homeEntryLabels(), QStringList{"Profile"});
    QVERIFY(!home->appBar()->isBackShown());
    User user;
    user.name = "Ada Obi";
    AppGlobalProvider::instance().setUser(user);
    // The name of the user replaces the "Profile" label as soon as setUser() returns, with no wait
    // for the event loop.
    QCOMPARE(home->appBar()->homeEntryLabels(), QStringList{"Ada Obi"});
    auto* profile = home->appBar()->findChild<QWidget*>("ActionView");
    QTest::mouseClick(profile, Qt::LeftButton);
    QCOMPARE(state->pageIndex(), 2);
    QVERIFY(state->popFlag());
    // Once tab 2 is selected the home bar has no entry left to lead there.
    QCOMPARE(home->appBar()->homeEntryLabels(), QStringList());
    // The default back action clears the flag and closes the top page.
    QTest::mouseClick(page->appBar()->backButton(), Qt::LeftButton);
    QVERIFY(!state->popFlag());
    QCOMPARE(nav.depth(), 1);
    delete home;
    AppGlobalProvider::instance().resetForTests();
    state->changePageByIndex(0);
  }

  void helpersByWidth() {
    Navigator nav;
    // The helpers take no width. They follow the live navigator, so each resize below changes what
    // they return.
    nav.resize(500, 600);
    QCOMPARE(PlatformParams::gridParameters(), QSizeF(200, 150));
    QCOMPARE(PlatformParams::gridParameters(true), QSizeF(22, 0));
    QCOMPARE(PlatformParams::padding(16), std::nullopt);
    QCOMPARE(PlatformWidgets::platformWidgetParameters(QString("m"), QString("d")), QString("m"));
    nav.resize(600, 600);
    QCOMPARE(PlatformWidgets::platformWidgetParameters(QString("m"), QString("d")), QString("d"));
    nav.resize(799, 600);
    QCOMPARE(PlatformParams::padding(16), std::nullopt);
    // The caller owns the returned bar. From the wide form on there is none, and the helper
    // returns null.
    std::unique_ptr<QWidget> bar(PlatformWidgets::platformAppBar("T"));
    QVERIFY(bar);
    nav.resize(1000, 600);
    QCOMPARE(PlatformParams::gridParameters(), QSizeF(182, 150));
    QCOMPARE(PlatformParams::padding(16), std::optional<int>(16));
    QVERIFY(!PlatformWidgets::platformAppBar("T"));
    QCOMPARE(PlatformParams::getPlatformOtherColour(std::nullopt, false, true), QColor(Qt::transparent));
    QCOMPARE(PlatformParams::getPlatformOtherColour(), PartnerParams::instance().primary500());
    // A colour passed in wins even with both flags set. Without one, the result is transparent or
    // the primary colour, depending on the flags.
    QCOMPARE(PlatformParams::getPlatformOtherColour(QColor(Qt::red), true, true), QColor(Qt::red));
  }

  void listTypeAndResponsiveForms() {
    Navigator nav;
    nav.resize(799, 600);
    auto* holder = new QWidget;
    nav.push(holder);
    nav.show();
    auto builder = [](int i) {
      auto* l = new QLabel(QString::number(i));
      // Item 0 is three times as high as the others, which makes the choice of columns below
      // predictable.
      l->setFixedHeight(i == 0 ? 120 : 40);
      return l;
    };
    auto* list = PlatformWidgets::platformListType(builder, 7, std::nullopt, holder);
    QVERIFY(qobject_cast<PlatformList*>(list->content()));
    // The same object swaps its content from a list to a grid, so list->content() has to be read
    // again after the resize.
    nav.resize(800, 600);
    auto* grid = qobject_cast<PlatformGrid*>(list->content());
    QVERIFY(grid);
    QCOMPARE(grid->crossAxisCount(), 3);
    grid->resize(600, 400);
    grid->buildAll();
    QTRY_COMPARE_WITH_TIMEOUT(grid->builtCount(), 7, test::kWaitMs);
    grid->widget()->resize(600, 400);
    // The tall first item keeps its column; the next ones fill the shortest columns.
    grid->masonry()->setGeometry(QRect(0, 0, 600, 400));
    // Items 0, 1 and 2 fill the empty columns, giving heights of 120, 40 and 40 without gaps. Item
    // 3 takes column 1, the leftmost of the two shortest, and makes it 80. Item 4 takes column 2,
    // also 80 now. Item 5 meets a tie again and takes column 1.
    QCOMPARE(grid->masonry()->columnOf(0), 0);
    QCOMPARE(grid->masonry()->columnOf(1), 1);
    QCOMPARE(grid->masonry()->columnOf(2), 2);
    QCOMPARE(grid->masonry()->columnOf(3), 1);
    QCOMPARE(grid->masonry()->columnOf(4), 2);
    QCOMPARE(grid->masonry()->columnOf(5), 1);

    // The first argument builds the desktop form and the second the mobile one. Without a desktop
    // builder the mobile form also serves wide windows. Without a mobile builder a narrow window
    // gets no content and a size of zero.
    auto* mobileOnly = ResponsiveLayout::withForms(
        {}, [] { return new QLabel("m"); }, holder);
    auto* desktopOnly = ResponsiveLayout::withForms([] { return new QLabel("d"); }, {}, holder);
    QVERIFY(mobileOnly->content());
    QVERIFY(desktopOnly->content());
    nav.resize(700, 600);
    QVERIFY(mobileOnly->content());
    QVERIFY(!desktopOnly->content());
    QCOMPARE(desktopOnly->size(), QSize(0, 0));
  }

  void listsBuildItemsOnDemand() {
    Navigator nav;
    nav.resize(400, 300);
    int built = 0;
    auto* list = new PlatformList(
        [&](int i) {
          ++built;
          auto* l = new QLabel(QString::number(i));
          l->setFixedHeight(50);
          return l;
        },
        1000);
    nav.push(list);
    nav.show();
    // A list that never started would also pass the upper bound below, so at least one item is
    // required first.
    QTRY_VERIFY_WITH_TIMEOUT(built > 0, test::kWaitMs);
    QTest::qWait(kFewSlicesMs);
    QVERIFY(built < 1000);
  }

  void costlyItemsAreBuiltInSlicesBetweenOtherEvents() {
    // Each item takes longer than a slice: one item a slice, and the window answers in between.
    Navigator nav;
    nav.resize(400, 800);
    auto* list = costlyList(12);
    // The first item is built in the constructor, before the list is shown.
    QCOMPARE(list->builtCount(), 1);
    nav.push(list);
    nav.show();
    std::vector<int> builtWhenAnswered;
    QTimer ticker;
    ticker.setInterval(1);
    // The timer and the slices run on the same event loop, so each sample is taken between two
    // slices.
    connect(&ticker, &QTimer::timeout, [&] { builtWhenAnswered.push_back(list->builtCount()); });
    ticker.start();
    QTRY_COMPARE_WITH_TIMEOUT(list->builtCount(), 12, test::kWaitMs);
    ticker.stop();
    // Other events ran while the list was still being built, at more than one point of it.
    std::set<int> partial;
    for (int n : builtWhenAnswered)
      if (n < 12) partial.insert(n);
    // A list built in one go could give at most one count between the first item and the last.
    // Three different counts below 12 show that the loop got its turn several times during the
    // build.
    QVERIFY2(partial.size() >= 3, qPrintable(QString::number(int(partial.size()))));
  }

  void aHiddenListWaitsToBeShownBeforeBuildingMore() {
    int built = 0;
    auto* list = new PlatformList(
        [&](int i) {
          ++built;
          QThread::msleep(LazyItemView::kSliceMs + 1);
          return new QLabel(QString::number(i));
        },
        50);
    // The list has no parent and no navigator, so the pointer deletes it when the test ends.
    std::unique_ptr<PlatformList> owner(list);
    QTest::qWait(kUnshownMs);
    QCOMPARE(built, 1);
    list->resize(300, 600);
    list->show();
    QTRY_VERIFY_WITH_TIMEOUT(built > 1, test::kWaitMs);
  }

  // A show, a resize and a scroll that come in one event build one slice between them: the
  // rest waits for the next turn (a reply that shows its list and lays out the page once built
  // two slices in that one event).
  void oneEventBuildsOneSlice() {
    auto* list = costlyList(50);
    std::unique_ptr<PlatformList> owner(list);
    list->resize(300, 600);
    list->show();
    // show() builds its slice before it returns, so the count has already grown although no event
    // loop has run.
    const int afterShow = list->builtCount();
    QVERIFY(afterShow > 1);
    list->resize(300, 500);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    // The resize and the scroll to the end both ask for items, but control has not gone back to
    // the event loop since show(), so the count must not move.
    QCOMPARE(list->builtCount(), afterShow);
    QTRY_VERIFY_WITH_TIMEOUT(list->builtCount() > afterShow, test::kWaitMs);
  }

  // Items go into runs of the body; laid out, they sit one under the other with the same gap,
  // across runs too, and one that grows (a wrapped text given more lines) pushes down every
  // item under it, in its run and after.
  void anItemThatGrowsPushesDownTheItemsUnderIt() {
    // Eight more than one run holds, so the gaps are also measured where one run ends and the next
    // begins.
    constexpr int kCount = PlatformList::kRunLength + 8;
    std::vector<QLabel*> labels;
    auto* list = new PlatformList(
        [&](int i) {
          auto* l = new QLabel(QString::number(i));
          l->setWordWrap(true);
          // Labels are stored in the order they are built, and the checks below use that position
          // as the item index.
          labels.push_back(l);
          return l;
        },
        kCount);
    std::unique_ptr<PlatformList> owner(list);
    list->setListMargins(QMargins(4, 4, 4, 4), 7);
    list->resize(300, 600);
    list->show();
    list->buildAll();
    QCOMPARE(int(labels.size()), kCount);
    // Items in different runs have different parents. Mapping to the body gives positions that can
    // be compared.
    auto top = [&](int i) { return labels[std::size_t(i)]->mapTo(list->widget(), QPoint(0, 0)).y(); };
    auto bottom = [&](int i) { return top(i) + labels[std::size_t(i)]->height(); };
    auto gapsAreEven = [&] {
      for (int i = 1; i < kCount; ++i)
        if (top(i) - bottom(i - 1) != 7) return false;
      return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(gapsAreEven(), test::kWaitMs);
    const int oneLine = labels[3]->height();
    const int lastTop = top(kCount - 1);

    labels[3]->setText(QStringLiteral("A text long enough to take several lines at this width. ").repeated(4));
    QTRY_VERIFY_WITH_TIMEOUT(labels[3]->height() > 2 * oneLine, test::kWaitMs);
    const int grown = labels[3]->height() - oneLine;
    // If item 3 grows from 20 to 80 pixels, the last item must move down by exactly 60, even
    // though it is in a later run.
    QTRY_COMPARE_WITH_TIMEOUT(top(kCount - 1), lastTop + grown, test::kWaitMs);
    QVERIFY(gapsAreEven());
    // The items are laid out at their height at once; the body grows to them in the view's
    // next layout pass.
    QTRY_COMPARE_WITH_TIMEOUT(list->widget()->height(), bottom(kCount - 1) + 4, wf::test::kWaitMs);
  }

  // Building more leaves the items built before where they are: once laid out at the list's
  // width, none is laid out again at another height (squeezed into the body's old height, then
  // stretched back) while the list grows, in one run or across many.
  void buildingMoreLeavesTheBuiltItemsAlone_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("one run") << PlatformList::kRunLength - 4;
    QTest::newRow("several runs") << 5 * PlatformList::kRunLength;
  }
  void buildingMoreLeavesTheBuiltItemsAlone() {
    QFETCH(int, count);
    // Declared before the list's owner, so the labels are destroyed first and their filters
    // outlive them. Each log is held by pointer, which keeps its address fixed while the vector
    // grows.
    std::vector<std::unique_ptr<SizeLog>> logs;
    auto* list = new PlatformList(
        [&](int i) {
          auto* l =
              new QLabel(QStringLiteral("Item %1: ").arg(i) + QStringLiteral("words that wrap ").repeated(1 + i % 5));
          l->setWordWrap(true);
          logs.push_back(std::make_unique<SizeLog>());
          l->installEventFilter(logs.back().get());
          return l;
        },
        count);
    std::unique_ptr<PlatformList> owner(list);
    list->setListMargins(QMargins(4, 4, 4, 4), 6);
    list->resize(300, 400);
    list->show();
    QDeadlineTimer deadline(wf::test::kWaitMs);
    while (list->builtCount() < count && !deadline.hasExpired()) {
      // Scrolling to the end asks for more items, and the short wait lets the next slice run. If
      // the deadline passes first, the count check after the loop reports it.
      list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
      QTest::qWait(5);
    }
    QCOMPARE(list->builtCount(), count);
    QTRY_VERIFY_WITH_TIMEOUT(list->widget()->height() >= list->widget()->layout()->heightForWidth(300),
                             wf::test::kWaitMs);
    const int width = list->itemWidget(0)->width();
    // The last slice's items are laid out in the layout pass after they are added.
    const auto allLaidOut = [&] {
      for (int i = 0; i < count; ++i)
        if (list->itemWidget(i)->width() != width) return false;
      return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allLaidOut(), wf::test::kWaitMs);
    for (int i = 0; i < count; ++i) {
      const QSize last = list->itemWidget(i)->size();
      // Sizes at another width come from before the item was laid out and are ignored. At the
      // final width only the final height is allowed.
      for (const QSize& size : logs[std::size_t(i)]->sizes)
        if (size.width() == width)
          QVERIFY2(
              size == last,
              qPrintable(QStringLiteral("item %1 was %2 high, then %3").arg(i).arg(size.height()).arg(last.height())));
    }
  }

  void windowSetUpKeepsTheMinimumOnTheScreen_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("visible");
    QTest::addColumn<QSize>("minimum");
    QTest::newRow("fits") << QSize(1280, 720) << QSize(1920, 1040) << QSize(1280, 720);
    // The minimum is cut to the visible area on each side: the smaller of 1280 and 1024, and of
    // 720 and 600.
    QTest::newRow("small screen") << QSize(1280, 720) << QSize(1024, 600) << QSize(1024, 600);
  }
  void windowSetUpKeepsTheMinimumOnTheScreen() {
    QFETCH(QSize, window);
    QFETCH(QSize, visible);
    QFETCH(QSize, minimum);
    QStringList calls;
    Json minSize, title;
    // Stands in for the platform side: it records each call in order and replies at once. A caller
    // that wants no answer passes an empty reply, hence the check before calling it.
    PlatformChannels::setHandlerForTests(
        [&](const QString& channel, const QString& method, const Json& args, PlatformChannels::Reply reply) {
          calls << channel + " " + method;
          if (method == WF_METHOD_SET_MINIMUM_SIZE) minSize = args;
          if (method == WF_METHOD_SET_TITLE) title = args;
          Json result;
          // The full size stays 1920 by 1080 in both rows, so the small screen row passes only if
          // the visible size is what limits the minimum.
          if (method == WF_METHOD_GET_PRIMARY_DISPLAY)
            result = {{"width", 1920},
                      {"height", 1080},
                      {"visibleWidth", visible.width()},
                      {"visibleHeight", visible.height()},
                      {"scaleFactor", 1.5}};
          if (reply) reply(true, result);
        });
    Navigator nav;
    nav.resize(window);
    PlatformParams::setDesktopToFixedSize();
    QCOMPARE(minSize.value("width", 0), minimum.width());
    QCOMPARE(minSize.value("height", 0), minimum.height());
    QCOMPARE(QString::fromStdString(title.value("title", std::string())), QString("Wrenfield UTME 2025"));
    // Maximizing is put off: it has not been asked for when the set-up returns and comes later
    // from the event loop.
    QVERIFY(!calls.contains("wf/window_manager maximize"));
    QTRY_VERIFY_WITH_TIMEOUT(calls.contains("wf/window_manager maximize"), test::kWaitMs);
    QCOMPARE(calls.first(), QString("wf/window_manager ensureInitialized"));
    // The handler refers to local variables of this test, so it is removed before they go out of
    // scope.
    PlatformChannels::setHandlerForTests({});
  }

  void sampleScreenshots_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("400x800") << QSize(400, 800);
  }
  void sampleScreenshots() {
    QFETCH(QSize, size);
    Navigator nav;
    nav.resize(size);
    nav.push(new QWidget);
    auto* page = new SamplePage;
    nav.push(page);
    nav.show();
    QTest::qWait(100);
    const QImage shot = nav.grab().toImage();
    // The image is measured in device pixels, so this equality needs a device pixel ratio of 1.
    QCOMPARE(shot.size(), size);
    QCOMPARE(page->isDesktopForm(), size.width() >= 600);
    // Without the environment variable the pictures go to the temporary folder. The size in the
    // file name keeps the two rows apart.
    const QString dir = qEnvironmentVariable("WF_TEST_BINARY_DIR", QDir::tempPath()) + "/shell_screens";
    QDir().mkpath(dir);
    QVERIFY(shot.save(QString("%1/sample_%2x%3.png").arg(dir).arg(size.width()).arg(size.height())));
  }

  void homeFrameScreenshot() {
    Navigator nav;
    nav.resize(1280, 720);
    auto* home = new PlatformLayout({.body = new QLabel("Home tab"), .title = "Wrenfield", .isHome = true});
    nav.push(home);
    nav.show();
    QTest::qWait(50);
    // The plain label needs no user set and a tab other than the profile, which is the state
    // desktopBackAndHomeActions restores when it ends.
    QCOMPARE(home->appBar()->homeEntryLabels(), QStringList{"Profile"});
    const QString dir = qEnvironmentVariable("WF_TEST_BINARY_DIR", QDir::tempPath()) + "/shell_screens";
    QDir().mkpath(dir);
    QVERIFY(nav.grab().save(dir + "/home_1280x720.png"));
  }
};

WF_REGISTER_TEST(FrameTest)
#include "test_frame.moc"
