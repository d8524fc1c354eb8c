/*
 * Exercises the page stack: pushing, replacing and popping pages, handing results back to the
 * opener, preparing a page before it is shown, opening pages by route name, and the controller
 * registry and snack bar used beside it. Pages are mostly bare widgets told apart by object name,
 * and a test checks the stack through depth(), pageAt() and currentPage(). The route table,
 * controller registry and message sink are global, so tests that depend on the first two clear
 * them before use.
 */
#include "components/snack_bar.h"
#include "pages/error/error_page.h"
#include "settle.h"
#include "support/route/controller_registry.h"
#include "support/route/navigator.h"
#include "support/route/page_ahead.h"
#include "support/route/route_generator.h"
#include "test_registry.h"
#include "util/core/log.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace wf;

namespace {
// The widget has no parent, so the caller owns it until it is handed on, for instance to push().
QWidget* named(const QString& name) {
  auto* w = new QWidget;
  w->setObjectName(name);
  return w;
}

// A widget that counts its paints.
class Counted : public QWidget {
 public:
  using QWidget::QWidget;
  int paints = 0;

 protected:
  // Draws nothing; the count alone shows how often a row was asked to paint.
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// A page of two rows, one above the other.
QWidget* twoRows(Counted*& top, Counted*& bottom) {
  // The rows are handed out through the reference arguments. With margins and spacing at 0 they
  // share the height evenly, so a page 300 high gives two rows of 150.
  QWidget* page = named("ahead");
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(top = new Counted(page));
  column->addWidget(bottom = new Counted(page));
  return page;
}
}  // namespace

class NavigatorTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { PartnerParams::setPartner("wrenfield"); }

  void pushAndPopHandTheResultToTheOpener() {
    Navigator nav;
    nav.push(named("a"));
    std::any got;
    int calls = 0;
    // The callback belongs to the opener, page "a", and runs when "b" closes; the counter would
    // reveal a result delivered twice.
    nav.push(named("b"), [&](const std::any& r) {
      got = r;
      ++calls;
    });
    QCOMPARE(nav.depth(), 2);
    QCOMPARE(nav.currentPage()->objectName(), QString("b"));
    QVERIFY(nav.pop(true));
    QCOMPARE(calls, 1);
    // The any_cast must name the exact type given to pop(); any other type throws.
    QCOMPARE(std::any_cast<bool>(got), true);
    QCOMPARE(nav.currentPage()->objectName(), QString("a"));
    QVERIFY(!nav.pop());  // the first page stays
    QCOMPARE(nav.depth(), 1);
  }

  void replacementTakesThePlaceAndPopUntilStops() {
    Navigator nav;
    nav.push(named("home"));
    nav.push(named("prepare"));
    bool replacedHeard = false;
    // Becomes true only if the callback runs with an empty result, which is what the opener of a
    // replaced page receives.
    nav.push(named("form"), [&](const std::any& r) { replacedHeard = !r.has_value(); });
    nav.pushReplacement(named("exam"));
    QVERIFY(replacedHeard);
    // The stack is now home, prepare, exam: the form's place at index 2 was taken over and the
    // depth did not grow.
    QCOMPARE(nav.depth(), 3);
    QCOMPARE(nav.pageAt(2)->objectName(), QString("exam"));
    nav.push(named("detail"));
    // Pages are closed from the top until the predicate accepts one; here detail, exam and prepare
    // go, and index 0 stays.
    nav.popUntil([](int index, QWidget*) { return index == 0; });
    QCOMPARE(nav.depth(), 1);
    QCOMPARE(nav.currentPage()->objectName(), QString("home"));
  }

  void resultIsDroppedWhenTheOpenerIsGone() {
    Navigator nav;
    nav.push(named("a"));
    nav.push(named("b"));
    int calls = 0;
    nav.push(named("c"), [&](const std::any&) { ++calls; });
    // The page that opened "c" is replaced underneath and deleted.
    QWidget* opener = nav.pageAt(1);
    // Page "b" at index 1 opened "c", so deleting it leaves no one to receive the result.
    delete opener;
    // The 1 is the result handed back, not an index or a number of pages.
    nav.pop(1);
    QCOMPARE(calls, 0);
  }

  // closePageOf closes the top page for the page itself or a widget in it, and only then.
  void closingThePageOfAWidget_data() {
    QTest::addColumn<bool>("alone");    // only the first page is open
    QTest::addColumn<QString>("from");  // the object name of the page or widget that asks
    QTest::addColumn<bool>("closed");
    QTest::newRow("the top page") << false << "top" << true;
    QTest::newRow("a widget deep in the top page") << false << "top-button" << true;
    QTest::newRow("a widget of the page below") << false << "below-button" << false;
    QTest::newRow("the page below") << false << "below" << false;
    // This widget has no Navigator above it, so there is no page to close.
    QTest::newRow("a widget on no page") << false << "loose" << false;
    // The first page is never popped, even when it asks for itself.
    QTest::newRow("the first page, alone") << true << "first" << false;
  }
  void closingThePageOfAWidget() {
    QFETCH(bool, alone);
    QFETCH(QString, from);
    QFETCH(bool, closed);
    // The button sits two levels below its page, so finding the page takes a climb through the
    // parents.
    auto withButton = [](const QString& name) {
      QWidget* page = named(name);
      auto* row = new QWidget(page);
      (new QPushButton(row))->setObjectName(name + "-button");
      return page;
    };
    Navigator nav;
    nav.push(withButton("first"));
    std::any handed;
    if (!alone) {
      nav.push(withButton("below"));
      // Only the top page has a callback, so `handed` stays empty unless that page is the one
      // closed.
      nav.push(withButton("top"), [&](const std::any& result) { handed = result; });
    }
    QWidget loose;
    loose.setObjectName("loose");
    // "loose" lies outside the navigator's widget tree, where findChild would not find it.
    QWidget* asker = from == "loose" ? &loose : nav.findChild<QWidget*>(from);
    QVERIFY(asker);
    const int depth = nav.depth();
    QCOMPARE(Navigator::closePageOf(asker, 7), closed);
    // With three pages open a successful close leaves two; in the rows that refuse, the depth must
    // not change.
    QCOMPARE(nav.depth(), closed ? depth - 1 : depth);
    if (closed) QCOMPARE(std::any_cast<int>(handed), 7);
    else QVERIFY(!handed.has_value());
  }

  // A page made ahead lies hidden under the top page at its size, laid out and painted off
  // screen a step at a time; the push that shows it needs to do neither.
  void aPageMadeAheadIsLaidOutAndPaintedBeforeItIsShown() {
    Navigator nav;
    nav.resize(400, 300);
    nav.push(named("splash"));
    nav.show();
    // The window must really be on screen first, so that the sizes compared below are settled.
    QVERIFY(QTest::qWaitForWindowExposed(&nav));
    Counted *top = nullptr, *bottom = nullptr;
    // The builder runs in the first step, not here; until then `top` and `bottom` are null.
    PageAhead ahead([&] { return twoRows(top, bottom); });
    const std::vector<RouteGenerator::AheadStep> steps = ahead.steps();
    // One step makes the page, one lays it out, and then comes one for each band to paint.
    QCOMPARE(int(steps.size()), 2 + PageAhead::kBands);
    steps[0](&nav);  // made
    QVERIFY(top && bottom);
    QWidget* page = top->parentWidget();
    QVERIFY(page->isHidden());
    QCOMPARE(page->geometry(), nav.currentPage()->geometry());
    QCOMPARE(nav.currentPage()->objectName(), QString("splash"));
    steps[1](&nav);  // laid out, nothing painted
    // The page's 400 by 300 is split evenly between the rows, though it is still hidden.
    QCOMPARE(top->geometry(), QRect(0, 0, 400, 150));
    QCOMPARE(bottom->geometry(), QRect(0, 150, 400, 150));
    QCOMPARE(top->paints + bottom->paints, 0);
    // The first bands lie over the top row, the last ones over the bottom row.
    for (std::size_t i = 2; i < steps.size(); ++i) steps[i](&nav);
    // Each band paints just the row it lies over, so the bands are shared half and half. This
    // relies on kBands being even: a band across the middle would count for both rows.
    QCOMPARE(top->paints, PageAhead::kBands / 2);
    QCOMPARE(bottom->paints, PageAhead::kBands / 2);
    QVERIFY(page->isHidden());
    QCOMPARE(ahead.take(), page);
    QCOMPARE(ahead.take(), nullptr);  // taken once
    // The page takes the splash's place, so the depth stays 1.
    nav.pushReplacement(page);
    QCOMPARE(nav.currentPage(), page);
    QVERIFY(page->isVisible());
    QCOMPARE(nav.depth(), 1);
  }

  void aPageMadeAheadAndNotTakenIsNotKept() {
    Navigator nav;
    nav.push(named("splash"));
    QPointer<QWidget> page;
    {
      // The QPointer watches the page without owning it, so it shows when the page is deleted.
      PageAhead ahead([&] { return page = named("ahead"); });
      for (const auto& step : ahead.steps()) step(&nav);
      QVERIFY(page);
    }
    // Leaving the block destroyed `ahead`, and the page nobody took went with it.
    QVERIFY(!page);
    QCOMPARE(nav.currentPage()->objectName(), QString("splash"));
    // With no page shown there is nothing to put it under: made and left to the caller.
    Navigator empty;
    PageAhead alone([] { return named("alone"); });
    alone.steps()[0](&empty);
    // take() passes the page to the caller. It has no parent that would delete it, so the
    // unique_ptr must.
    std::unique_ptr<QWidget> taken(alone.take());
    QVERIFY(taken);
    QVERIFY(!taken->parentWidget());
    QCOMPARE(empty.depth(), 0);
  }

  void namedRoutesAndTheErrorPageBack() {
    // Routes registered earlier would still be in the shared table, and "/missing" has to be
    // unknown.
    RouteGenerator::clearPagesForTests();
    RouteGenerator::setPage("/contact-us-page", [] { return named("contact"); });
    Navigator nav;
    nav.resize(400, 600);
    nav.show();
    nav.pushNamed("/contact-us-page");
    QCOMPARE(nav.currentPage()->objectName(), QString("contact"));
    // An unknown name does not fail the push; an ErrorPage goes on top, with the contact page
    // still below it.
    nav.pushNamed("/missing");
    auto* error = qobject_cast<ErrorPage*>(nav.currentPage());
    QVERIFY(error);
    auto* back = error->findChild<QToolButton*>("BackButton");
    // The button may not be visible at once, and the click needs it on screen.
    QTRY_VERIFY_WITH_TIMEOUT(back->isVisible(), test::kWaitMs);
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(nav.currentPage()->objectName(), QString("contact"));
    RouteGenerator::clearPagesForTests();
  }

  void registryKeepsTheFirstControllerOfAType() {
    ControllerRegistry::clearForTests();
    auto* first = ControllerRegistry::put(std::make_unique<QObject>());
    // The second object is not kept and the first is returned, so a caller must go on with the
    // returned pointer, not the one it passed in.
    auto* second = ControllerRegistry::put(std::make_unique<QObject>());
    QCOMPARE(second, first);
    QCOMPARE(ControllerRegistry::find<QObject>(), first);
    // Lookup goes by type: nothing was put as a QWidget, so the answer is null.
    QVERIFY(!ControllerRegistry::find<QWidget>());
    ControllerRegistry::clearForTests();
  }

  void snackBarShowsAtTheBottomAndLogs() {
    Navigator nav;
    nav.resize(600, 400);
    nav.push(named("page"));
    nav.show();
    // Helpers hands messages to this sink, which draws them. It captures nothing, so it holds no
    // reference to this test's locals.
    Helpers::setMessageSink([](QObject* context, const QString& text, Helpers::MessageStyle style) {
      SnackBar::show(qobject_cast<QWidget*>(context), text, style == Helpers::MessageStyle::Floating);
    });
    LogCapture log;
    Helpers::showMessage(nav.currentPage(), "Saved");
    QVERIFY(log.contains("SnackBar Message: Saved"));
    SnackBar* bar = SnackBar::current();
    QVERIFY(bar);
    QCOMPARE(bar->text(), QString("Saved"));
    // The bar hangs on the navigator, not on the page given as context.
    QCOMPARE(bar->parentWidget(), &nav);
    // QRect::bottom() is top + height - 1, so a bar flush with the edge of a window 400 high ends
    // at 399.
    QCOMPARE(bar->geometry().bottom(), nav.height() - 1);
    // A new message replaces the one on show; a floating one goes after a second.
    Helpers::showMessageWithGet("Network error");
    // `bar` may already be deleted and a new bar could reuse its address, so a matching pointer is
    // accepted if the text is new; `bar` itself is not read.
    QVERIFY(SnackBar::current() != bar || SnackBar::current()->text() == "Network error");
    QCOMPARE(SnackBar::current()->text(), QString("Network error"));
    QVERIFY(SnackBar::current()->isFloating());
    QTRY_VERIFY_WITH_TIMEOUT(SnackBar::current() == nullptr, test::kWaitMs);
  }
};

// A Q_OBJECT class defined in a .cpp needs its moc file included after the class, as done below,
// or its slots would have no meta-object code.
WF_REGISTER_TEST(NavigatorTest)
#include "test_navigator.moc"
