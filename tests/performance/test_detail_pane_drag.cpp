// The topic-detail page's wide left pane follows a mouse drag; a click on its button still
// acts at once.
#include "dialogs/message_dialog.h"
#include "pages/performance/performance_pages.h"
#include "pages/performance/performance_routes.h"
#include "settle.h"
#include "support/responsive/drag_scroll.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "test_registry.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace wf;

namespace {

// The figures are answers, right answers and questions: 5 answered, 2 of them right, out of 20.
// The page receives them as its route argument.
std::shared_ptr<CourseTopicPerformance> dragTopicArg() {
  Course c;
  c.id = 4101;
  c.course_code = "Physics";
  Topic t;
  t.id = 4102;
  t.title = "Motion";
  return std::make_shared<CourseTopicPerformance>(CourseTopicPerformance{c, t, UserPerformance(5, 2, 20)});
}

// Starts at the parent, so a scroll area passed in is not its own answer; the nearest one outside
// it is returned, or null if there is none or the widget is null.
QScrollArea* paneAround(QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p)) return area;
  return nullptr;
}

// Hidden dialogs are in the list of all widgets too, hence the visibility check.
ConfirmDialog* visibleConfirm() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* d = qobject_cast<ConfirmDialog*>(w); d && d->isVisible()) return d;
  return nullptr;
}

}  // namespace

class DetailPaneDragTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { registerPerformanceRoutes(); }

  void leftPaneDragsAndItsButtonClicks() {
    Navigator nav;
    WindowMetrics::setRoot(&nav);
    nav.resize(1000, 300);  // wide, and too short for the left half
    nav.show();
    nav.pushNamed("topic-performance-detail-page", dragTopicArg());
    QWidget* page = nav.currentPage();
    QVERIFY(page);
    // The button is looked up anew at each poll, since it may not exist yet when the page is first
    // shown.
    QTRY_VERIFY_WITH_TIMEOUT(
        page->findChild<QWidget*>("ClearAll") && page->findChild<QWidget*>("ClearAll")->isVisible(), test::kWaitMs);
    auto* clear = page->findChild<QWidget*>("ClearAll");
    QScrollArea* pane = paneAround(clear);
    QVERIFY(pane);
    QVERIFY(DragScroll::isEnabled(pane));
    QScrollBar* bar = pane->verticalScrollBar();
    // With hardly any scroll range the drag below would have nothing to show.
    QVERIFY2(bar->maximum() > 20, qPrintable(QString("range %1").arg(bar->maximum())));

    // A drag that starts on the "Overview" heading scrolls the pane.
    QLabel* heading = nullptr;
    for (QLabel* l : pane->widget()->findChildren<QLabel*>())
      if (l->text() == "Overview") heading = l;
    QVERIFY(heading);
    // The heading moves along with the pane as it scrolls, so positions are kept in global
    // coordinates and mapped back for each event. Fixed local positions would shift with the
    // heading and distort the distance dragged.
    const QPoint global = heading->mapToGlobal(QPoint(10, heading->height() / 2));
    QTest::mousePress(heading, Qt::LeftButton, {}, heading->mapFromGlobal(global));
    for (int step = 1; step <= 3; ++step)
      QTest::mouseMove(heading, heading->mapFromGlobal(global + QPoint(0, -15 * step)));
    QTest::mouseRelease(heading, Qt::LeftButton, {}, heading->mapFromGlobal(global + QPoint(0, -45)));
    // The drag goes up 45 pixels in three steps of 15, and 40 is enough to pass. If the range is
    // shorter, say 25, the pane must reach its end at 25.
    QVERIFY2(bar->value() >= std::min(40, bar->maximum()), qPrintable(QString("scrolled to %1").arg(bar->value())));

    // A click on "Clear All" asks at once.
    QVERIFY(!visibleConfirm());
    QTest::mouseClick(clear, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(visibleConfirm(), test::kWaitMs);
    // Rejecting closes the question without confirming it.
    visibleConfirm()->reject();
    // The navigator is a local object, so the pointer to it is cleared before it is destroyed.
    WindowMetrics::setRoot(nullptr);
  }
};

WF_REGISTER_TEST(DetailPaneDragTest)
#include "test_detail_pane_drag.moc"
