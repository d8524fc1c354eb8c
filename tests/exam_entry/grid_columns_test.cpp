// Ticking a subject on the 3-column subject page opens its card in place: every card stays in
// its column, the ticked card keeps its top, and the cards of the other columns do not move.
#include "components/outlined_dropdown_button.h"
#include "exam_entry_fixture.h"
#include "pages/select_exam_course/select_exam_course_page.h"
#include "pages/select_exam_course/select_exam_course_row.h"
#include "settle.h"
#include "support/responsive/platform_list.h"
#include "test_registry.h"

#include <QPushButton>
#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {

QHash<int, QRect> cardPlaces(SelectExamCoursePage* page, QWidget* frame) {
  QHash<int, QRect> places;
  for (SelectExamCourseRow* row : page->rows())
    if (row->isVisible()) places.insert(row->course().id, QRect(row->mapTo(frame, QPoint(0, 0)), row->size()));
  return places;
}

// The places once loads and layouts have finished: unchanged over 100 ms (at most 5 s).
QHash<int, QRect> settledCardPlaces(SelectExamCoursePage* page, QWidget* frame) {
  QHash<int, QRect> places = cardPlaces(page, frame);
  for (int i = 0; i < 50; ++i) {
    QTest::qWait(100);
    const QHash<int, QRect> now = cardPlaces(page, frame);
    if (now == places) break;
    places = now;
  }
  return places;
}

}  // namespace

class GridColumnsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { openPrefs(); }

  void tickedCardsStayInTheirColumns() {
    Root root(QSize(1280, 720));
    auto* page = new SelectExamCoursePage("main");
    root.nav->push(page);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kWaitMs);
    auto* grid = page->findChild<PlatformGrid*>();
    QVERIFY(grid);
    QCOMPARE(grid->crossAxisCount(), 3);
    grid->buildAll();
    QTRY_VERIFY_WITH_TIMEOUT(page->rows().size() == grid->itemCount(), kWaitMs);
    QTest::qWait(50);
    QWidget* frame = grid->widget();
    // Tick two more subjects (up to the four allowed), then untick one, as a candidate does;
    // after each no card of another column moves, no card changes column and the card
    // clicked keeps its place and size.
    QList<int> ticked;
    for (int round = 0; round < 3; ++round) {
      const QHash<int, QRect> before = settledCardPlaces(page, frame);
      QVERIFY(before.size() >= 6);
      SelectExamCourseRow* target = nullptr;
      for (SelectExamCourseRow* row : page->rows()) {
        if (!row->isVisible()) continue;
        const bool on = bool(page->selection().entry(row->course().id));
        if (round < 2 && !on && (!target || round == 1)) target = row;  // the first, then the last unticked
        if (round == 2 && on && ticked.contains(row->course().id)) target = row;
      }
      QVERIFY(target);
      const int id = target->course().id;
      ticked << id;
      QTest::mouseClick(target->header(), Qt::LeftButton);
      const QHash<int, QRect> after = settledCardPlaces(page, frame);
      // Its choices show in the room the card kept for them, or go from it.
      QCOMPARE(bool(target->sessionDropdown()) && target->sessionDropdown()->isVisible(), round < 2);
      QCOMPARE(after.value(id), before.value(id));
      for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QRect now = after.value(it.key());
        QVERIFY2(now.x() == it->x(), qPrintable(QString("subject %1 moved column").arg(it.key())));
        if (it->x() != before.value(id).x())
          QVERIFY2(now == *it, qPrintable(QString("subject %1 in another column moved: %2,%3 %4x%5 -> %6,%7 %8x%9")
                                              .arg(it.key())
                                              .arg(it->x())
                                              .arg(it->y())
                                              .arg(it->width())
                                              .arg(it->height())
                                              .arg(now.x())
                                              .arg(now.y())
                                              .arg(now.width())
                                              .arg(now.height())));
      }
    }
  }
};

WF_REGISTER_TEST(GridColumnsTest)
#include "grid_columns_test.moc"
