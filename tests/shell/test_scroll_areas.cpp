// The one scroll-bar look, measured from pixels: a thin track with a filled thumb that stands
// out from the page, no arrow buttons, and a bar that keeps its room shows no thumb while there
// is nothing to scroll.
#include "test_registry.h"

#include "components/readable_colour.h"
#include "components/scroll_areas.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace wf;

namespace {

QWidget* tallContent(int height) {
  auto* content = new QWidget;
  content->setMinimumHeight(height);
  return content;
}

}  // namespace

class ScrollAreasTest : public QObject {
  Q_OBJECT
 private slots:
  void thumbIsFilledAndThereAreNoArrows() {
    QWidget page;
    page.resize(300, 400);
    page.setAutoFillBackground(true);
    QPalette white = page.palette();
    white.setColor(QPalette::Window, Qt::white);
    page.setPalette(white);
    QScrollArea* area = scrollArea(tallContent(2000), &page);
    area->setGeometry(page.rect());
    page.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = area->verticalScrollBar();
    QVERIFY(bar->isVisible() && bar->maximum() > 0);
    QCOMPARE(bar->width(), 10);
    const QImage shot = bar->grab().toImage();
    // The thumb at the top (the value is 0): filled, not a ring; it reads against white (3:1).
    const QColor thumb = shot.pixelColor(shot.width() / 2, 16);
    QVERIFY2(ReadableColour::contrast(thumb, Qt::white) >= 3.0, qPrintable(thumb.name()));
    // Below the thumb, down to the very end, only the see-through track: no arrow button.
    for (int y = shot.height() - 14; y < shot.height(); ++y)
      QCOMPARE(page.grab().toImage().pixelColor(area->width() - 5, y), QColor(Qt::white));
  }

  void reservedBarShowsNoThumbWithNothingToScroll() {
    QWidget page;
    page.resize(300, 400);
    page.setAutoFillBackground(true);
    QScrollArea* area = scrollArea(tallContent(100), &page, {.reserveBar = true});
    area->setGeometry(page.rect());
    page.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = area->verticalScrollBar();
    QVERIFY(bar->isVisible());  // its room is kept
    QCOMPARE(bar->maximum(), 0);
    const QRect box(bar->mapTo(&page, QPoint(0, 0)), bar->size());
    const QImage idle = page.grab(box).toImage();
    const QColor track = idle.pixelColor(idle.width() / 2, 16);
    QVERIFY2(ReadableColour::contrast(track, page.palette().color(QPalette::Window)) < 1.1, qPrintable(track.name()));
    // Once there is something to scroll, the thumb shows.
    area->widget()->setMinimumHeight(2000);
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, 2000);
    QCoreApplication::processEvents();
    const QImage busy = page.grab(box).toImage();
    QVERIFY(ReadableColour::contrast(busy.pixelColor(busy.width() / 2, 16), page.palette().color(QPalette::Window)) >=
            3.0);
  }
};

WF_REGISTER_TEST(ScrollAreasTest)
#include "test_scroll_areas.moc"
