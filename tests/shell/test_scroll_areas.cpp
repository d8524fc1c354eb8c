// The one scroll-bar look, measured from pixels: a thin track with a filled thumb that stands
// out from the page, no arrow buttons (on scroll areas, views and the rich-text view's tables),
// and a bar that keeps its room shows no thumb while there is nothing to scroll; an area made
// see-through lets the page's fill show.
#include "settle.h"
#include "test_registry.h"

#include "components/readable_colour.h"
#include "components/scroll_areas.h"
#include "support/html/html_display.h"

#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace wf;

namespace {

enum class AreaKind { Area, View, Table };

QWidget* tallContent(int height) {
  auto* content = new QWidget;
  content->setMinimumHeight(height);
  return content;
}

}  // namespace

class ScrollAreasTest : public QObject {
  Q_OBJECT
 private slots:
  // Every kind of area the screens scroll with: a made scroll area, a view that is a scroll
  // area itself, and a rich-text table too wide for the page, which scrolls sideways.
  void thumbIsFilledAndThereAreNoArrows_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("scroll area, up and down") << int(AreaKind::Area);
    QTest::newRow("list view, up and down") << int(AreaKind::View);
    QTest::newRow("rich-text table, sideways") << int(AreaKind::Table);
  }
  void thumbIsFilledAndThereAreNoArrows() {
    QFETCH(int, kind);
    QWidget page;
    page.resize(300, 400);
    page.setAutoFillBackground(true);
    QPalette white = page.palette();
    white.setColor(QPalette::Window, Qt::white);
    page.setPalette(white);
    QScrollBar* bar = nullptr;
    switch (AreaKind(kind)) {
      case AreaKind::Area: {
        QScrollArea* area = scrollArea(tallContent(2000), &page);
        area->setGeometry(page.rect());
        bar = area->verticalScrollBar();
        break;
      }
      case AreaKind::View: {
        auto* list = new QListWidget(&page);
        for (int i = 0; i < 200; ++i) list->addItem(QString("row %1").arg(i));
        list->setFrameShape(QFrame::NoFrame);
        list->viewport()->setAutoFillBackground(false);
        styleScrollBars(list);
        list->setGeometry(page.rect());
        bar = list->verticalScrollBar();
        break;
      }
      case AreaKind::Table: {
        QString wide = "<table><tr>";
        for (int i = 0; i < 8; ++i) wide += QString("<td>column&nbsp;number&nbsp;%1</td>").arg(i);
        wide += "</tr></table>";
        auto* display = new html::HtmlDisplay(wide, {}, &page);
        display->setGeometry(0, 0, page.width(), display->heightForWidth(page.width()));
        auto* box = display->findChild<QScrollArea*>();
        QVERIFY(box);
        bar = box->horizontalScrollBar();
        break;
      }
    }
    page.show();
    QCoreApplication::processEvents();
    QVERIFY(bar->isVisible() && bar->maximum() > 0);
    const bool sideways = bar->orientation() == Qt::Horizontal;
    QCOMPARE(sideways ? bar->height() : bar->width(), 10);
    const QImage shot = bar->grab().toImage();
    // The thumb at the start (the value is 0): filled, not a ring; it reads against white (3:1).
    const QColor thumb = sideways ? shot.pixelColor(16, shot.height() / 2) : shot.pixelColor(shot.width() / 2, 16);
    QVERIFY2(ReadableColour::contrast(thumb, Qt::white) >= 3.0, qPrintable(thumb.name()));
    // Beyond the thumb, to the very end, only the see-through track: no arrow button.
    const QImage onPage = page.grab(QRect(bar->mapTo(&page, QPoint(0, 0)), bar->size())).toImage();
    const int length = sideways ? onPage.width() : onPage.height();
    for (int at = length - 14; at < length; ++at) {
      const QColor c =
          sideways ? onPage.pixelColor(at, onPage.height() / 2) : onPage.pixelColor(onPage.width() / 2, at);
      QCOMPARE(c, QColor(Qt::white));
    }
  }

  // An area that never scrolls sideways has its sideways bar styled only once it shows: turned
  // on later, the bar takes the one look all the same.
  void sidewaysBarTurnedOnLaterTakesTheLook() {
    QWidget page;
    page.resize(300, 400);
    auto* wide = new QWidget;
    wide->setMinimumSize(2000, 100);
    QScrollArea* area = scrollArea(wide, &page);
    area->setGeometry(page.rect());
    QScrollBar* bar = area->horizontalScrollBar();
    page.show();
    QCoreApplication::processEvents();
    QVERIFY(!bar->isVisible());
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 2000);
    QCoreApplication::processEvents();
    QCOMPARE(bar->height(), 10);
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
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, test::kWaitMs);
    QCoreApplication::processEvents();
    const QImage busy = page.grab(box).toImage();
    QVERIFY(ReadableColour::contrast(busy.pixelColor(busy.width() / 2, 16), page.palette().color(QPalette::Window)) >=
            3.0);
  }

  // An area built opaque shows its own fill over the page; made see-through, the page's fill
  // shows through the content it holds and through content set later.
  void seeThroughShowsThePageFill_data() {
    QTest::addColumn<bool>("seeThrough");
    QTest::addColumn<bool>("contentLater");
    QTest::newRow("opaque") << false << false;
    QTest::newRow("see-through, content held") << true << false;
    QTest::newRow("see-through, content set later") << true << true;
  }
  void seeThroughShowsThePageFill() {
    QFETCH(bool, seeThrough);
    QFETCH(bool, contentLater);
    const QColor pageFill(0xd3, 0x2f, 0x2f);
    QWidget page;
    page.resize(200, 200);
    page.setAutoFillBackground(true);
    QPalette red = page.palette();
    red.setColor(QPalette::Window, pageFill);
    page.setPalette(red);
    QScrollArea* area = scrollArea(contentLater ? nullptr : tallContent(100), &page, {.transparent = false});
    QPalette white = area->palette();
    white.setColor(QPalette::Window, Qt::white);
    area->setPalette(white);  // the area's own fill, which its viewport and content take
    area->setGeometry(page.rect());
    if (seeThrough) makeSeeThrough(area);
    if (contentLater) setScrollContent(area, tallContent(100));
    page.show();
    QCoreApplication::processEvents();
    const QImage shot = page.grab().toImage();
    QCOMPARE(shot.pixelColor(100, 100), seeThrough ? pageFill : QColor(Qt::white));
  }
};

WF_REGISTER_TEST(ScrollAreasTest)
#include "test_scroll_areas.moc"
