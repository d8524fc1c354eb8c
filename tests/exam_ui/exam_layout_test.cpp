// The room the exam page gives its question at each width: the panes stacked below 900 so the
// question column can be read at 700, the narrow floating buttons over a strip of their own,
// and the wheel over a passage that has reached its end scrolling the question pane.
#include "exam_ui_fixture.h"
#include "passage_roads_fixture.h"
#include "test_registry.h"

#include "components/brand_buttons.h"
#include "fragments/exam/question_display.h"
#include "fragments/exam/question_tile.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

using namespace wf;
using namespace wf::test;

namespace {

QScrollArea* enclosingScroll(QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* scroll = qobject_cast<QScrollArea*>(p)) return scroll;
  return nullptr;
}

QRect inPage(QWidget* w, QWidget* page) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); }

// A turn of the wheel down over the middle of a widget. A mouse's wheel is delivered to the
// widget under the pointer, then up through its parents until one takes it; a touchpad's
// stroke goes on to the widget that took its start, and to no other (a wheel event sent by
// hand goes only to its receiver, so the first is played here step by step).
enum class Wheel { Mouse, TouchpadStroke };

void wheelDown(QWidget* over, Wheel kind = Wheel::Mouse) {
  const QPoint at = over->rect().center();
  QWidget* target = kind == Wheel::Mouse && over->childAt(at) ? over->childAt(at) : over;
  const QPoint global = over->mapToGlobal(at);
  const Qt::ScrollPhase phase = kind == Wheel::Mouse ? Qt::NoScrollPhase : Qt::ScrollUpdate;
  for (QWidget* w = target; w; w = w->parentWidget()) {
    QWheelEvent event(w->mapFromGlobal(global), global, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, phase,
                      false);
    const bool handled = QApplication::sendEvent(w, &event);
    if (kind == Wheel::TouchpadStroke || (handled && event.isAccepted()) || w->isWindow()) break;
  }
  QCoreApplication::processEvents();
}

QScrollArea* passagePane(ExamPage* page) {
  for (auto* pane : page->findChildren<QScrollArea*>(QStringLiteral("PassagePane")))
    if (pane->isVisible()) return pane;
  return nullptr;
}

}  // namespace

Q_DECLARE_METATYPE(Wheel)

class ExamLayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { startClean(); }

  // Below 900 the tiles go under the question in one column and the question takes the
  // page's width; from 900 the panes stand side by side, 2:1.
  void questionColumnHasRoomToRead_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("stacked");
    QTest::newRow("600x800") << QSize(600, 800) << true;
    QTest::newRow("700x800") << QSize(700, 800) << true;
    QTest::newRow("899x800") << QSize(899, 800) << true;
    QTest::newRow("900x800") << QSize(900, 800) << false;
    QTest::newRow("1280x720") << QSize(1280, 720) << false;
  }
  void questionColumnHasRoomToRead() {
    QFETCH(QSize, size);
    QFETCH(bool, stacked);
    PageSitting sitting(freshEnglishExam(), size, 0);
    ExamCoursePage* subject = sitting.subjectPage();
    QCOMPARE(subject->isStacked(), stacked);
    QWidget* options = subject->optionsView();
    QScrollArea* questionPane = enclosingScroll(options);
    QVERIFY(questionPane);
    QLabel* attempted = subject->attemptedLabel();
    const int pageWidth = subject->width();
    if (stacked) {
      QVERIFY2(questionPane->width() >= pageWidth - 4, qPrintable(QString::number(questionPane->width())));
      QCOMPARE(enclosingScroll(attempted), questionPane);  // the count and tiles under the question
    } else {
      QVERIFY(enclosingScroll(attempted) != questionPane);
      QVERIFY(inPage(attempted, subject).left() > inPage(questionPane, subject).right());
    }
    // The question column has room for some 50 characters a line (about 240 at 700 before).
    QVERIFY2(options->width() >= 420, qPrintable(QString::number(options->width())));
    // Every control of the bottom row is inside the page.
    auto* submit = subject->findChild<BrandElevatedButton*>(QStringLiteral("SubmitButton"));
    QVERIFY(submit && submit->isVisible());
    QVERIFY(subject->rect().contains(inPage(submit, subject)));
    for (auto* nav : subject->findChildren<QuestionNavButton*>())
      QVERIFY(subject->rect().contains(inPage(nav, subject)));
    QCOMPARE(sitting.host.window->width(), size.width());  // nothing widened the window
  }

  // The page is rebuilt in the other form when the window crosses 900.
  void crossing900SwitchesTheForm() {
    PageSitting sitting(sampleExam(), QSize(1280, 720));
    QVERIFY(!sitting.subjectPage()->isStacked());
    sitting.host.resize(QSize(700, 800));
    sitting.page->resize(QSize(700, 800));
    QCoreApplication::processEvents();
    QVERIFY(sitting.subjectPage()->isStacked());
    sitting.host.resize(QSize(1000, 800));
    sitting.page->resize(QSize(1000, 800));
    QCoreApplication::processEvents();
    QVERIFY(!sitting.subjectPage()->isStacked());
  }

  // At 400 the floating previous / submit / next buttons lie over no part of the question pane,
  // so neither "0/5 Attempted" nor a tile is ever under them, however far it is scrolled.
  void floatingButtonsCoverNothing_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("subject");
    QTest::addColumn<bool>("wholeSession");  // many tiles
    QTest::newRow("english passage, exam") << "exam" << 0 << false;
    QTest::newRow("mathematics, exam") << "exam" << 1 << false;
    QTest::newRow("english passage, study") << "study" << 0 << false;
    QTest::newRow("whole english session") << "exam" << 0 << true;
  }
  void floatingButtonsCoverNothing() {
    QFETCH(QString, mode);
    QFETCH(int, subject);
    QFETCH(bool, wholeSession);
    auto exam = wholeSession ? freshEnglishExam() : sampleExam(mode);
    PageSitting sitting(exam, QSize(400, 800), subject);
    QTest::qWait(20);  // the passage pane takes its room after the first layout
    ExamPage* page = sitting.page;
    QWidget* navRow = page->findChild<QWidget*>(QStringLiteral("NavRow"));
    QVERIFY(navRow && navRow->isVisible());
    QRect buttons;
    for (auto* b : navRow->findChildren<QuestionNavButton*>())
      if (b->isVisible()) buttons |= inPage(b, page);
    QVERIFY(buttons.isValid());
    QScrollArea* pane = enclosingScroll(sitting.subjectPage()->optionsView());
    QVERIFY(pane);
    QVERIFY2(inPage(pane->viewport(), page).bottom() < buttons.top(),
             qPrintable(QString("pane ends at %1, buttons start at %2")
                            .arg(inPage(pane->viewport(), page).bottom())
                            .arg(buttons.top())));
    // Scrolled to its end, the count and the last tile show whole above the buttons.
    pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const auto tiles = sitting.subjectPage()->tiles();
    QVERIFY(!tiles.isEmpty());
    QVERIFY(inPage(tiles.last(), page).bottom() < buttons.top());
    QVERIFY(inPage(sitting.subjectPage()->attemptedLabel(), page).bottom() < buttons.top());
  }

  // The wheel over the passage scrolls the passage while it can, then the question pane, by as
  // much as a turn over the pane itself does (once, not twice).
  void wheelOverAPassageAtItsEndScrollsThePane_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Wheel>("kind");
    QTest::newRow("700x800, mouse") << QSize(700, 800) << Wheel::Mouse;
    QTest::newRow("700x800, touchpad") << QSize(700, 800) << Wheel::TouchpadStroke;
    QTest::newRow("400x800, mouse") << QSize(400, 800) << Wheel::Mouse;
    QTest::newRow("400x800, touchpad") << QSize(400, 800) << Wheel::TouchpadStroke;
    QTest::newRow("1280x720, touchpad") << QSize(1280, 720) << Wheel::TouchpadStroke;
  }
  void wheelOverAPassageAtItsEndScrollsThePane() {
    QFETCH(QSize, size);
    QFETCH(Wheel, kind);
    PageSitting sitting(freshEnglishExam(), size, 0);
    QTest::qWait(20);
    QScrollArea* passage = passagePane(sitting.page);
    QVERIFY(passage);
    QScrollBar* inner = passage->verticalScrollBar();
    QScrollArea* pane = enclosingScroll(passage);
    QVERIFY(pane);
    QScrollBar* outer = pane->verticalScrollBar();
    QVERIFY2(inner->maximum() > 0 && outer->maximum() > 0, "both must be able to scroll");
    outer->setValue(0);
    wheelDown(sitting.subjectPage()->headingLabel(), Wheel::Mouse);  // over the pane, off the passage
    const int oneTurn = outer->value();
    QVERIFY(oneTurn > 0);
    outer->setValue(0);
    wheelDown(passage->viewport(), kind);
    QVERIFY(inner->value() > 0);
    QCOMPARE(outer->value(), 0);
    inner->setValue(inner->maximum());
    wheelDown(passage->viewport(), kind);
    QCOMPARE(inner->value(), inner->maximum());
    QCOMPARE(outer->value(), std::min(oneTurn, outer->maximum()));
  }
};

WF_REGISTER_TEST(ExamLayoutTest)
#include "exam_layout_test.moc"
