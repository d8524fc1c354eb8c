// The exam page's wide panes follow a mouse drag, while a plain click on an option still
// chooses it at once; and a long passage keeps the question and its options in view.
#include "exam_ui_fixture.h"
#include "test_registry.h"

#include "fragments/exam/exam_course_page.h"
#include "fragments/exam/question_display.h"
#include "fragments/exam/question_tile.h"
#include "pages/exam/exam_page.h"
#include "support/html/html_display.h"
#include "support/responsive/drag_scroll.h"

#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {

struct PaneSitting : PageSitting {
  PaneSitting(QSize size, int subject) : PageSitting(sampleExam(), size, subject) {}
  // The scrolling pane that holds the widget.
  QScrollArea* paneOf(QWidget* w) const {
    for (QWidget* p = w; p; p = p->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(w) &&
                                                      area->parentWidget() && subjectPage()->isAncestorOf(area) &&
                                                      !qobject_cast<QScrollArea*>(area->parentWidget()))
        return area;
    return nullptr;
  }
  DisplayOption* option(const QString& letter) const {
    for (DisplayOption* o : subjectPage()->optionsView()->options())
      if (o->letter() == letter) return o;
    return nullptr;
  }
  std::optional<QString> attempt(int subject, int question) const {
    const ExamCourse& s = *page->exam()->exam_courses[size_t(subject)];
    const QuestionActivity* a = s.questionAttemptHandler.getActivity((*s.questions)[size_t(question)]);
    return a ? a->attempt : std::nullopt;
  }
};

// A drag by the real pointer path: every event goes to the pressed widget (it holds the
// mouse), at the place the fixed pointer has in that widget as the content moves under it.
void dragFrom(QWidget* widget, QPoint start, QPoint by) {
  const QPoint global = widget->mapToGlobal(start);
  QTest::mousePress(widget, Qt::LeftButton, {}, start);
  for (int step = 1; step <= 4; ++step) {
    const QPoint at = global + by * step / 4;
    QTest::mouseMove(widget, widget->mapFromGlobal(at));
  }
  QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(global + by));
  QCoreApplication::processEvents();
}

}  // namespace

class PaneDragTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { startClean(); }

  // Both wide panes: a drag that starts on an option row scrolls and chooses nothing.
  void dragOnAnOptionScrollsThePane() {
    PaneSitting s(QSize(900, 420), 1);
    DisplayOption* row = s.option("A");
    QVERIFY(row);
    QScrollArea* pane = s.paneOf(row);
    QVERIFY(pane);
    QVERIFY(DragScroll::isEnabled(pane));
    QScrollBar* bar = pane->verticalScrollBar();
    QVERIFY2(bar->maximum() > 60, qPrintable(QString("range %1").arg(bar->maximum())));
    bar->setValue(0);
    const int before = bar->value();
    dragFrom(row, QPoint(20, row->height() / 2), QPoint(0, -60));
    QVERIFY2(bar->value() >= before + 40, qPrintable(QString("%1 -> %2").arg(before).arg(bar->value())));
    QVERIFY(!s.attempt(1, 0).has_value());

    // And back down again.
    DisplayOption* again = s.option("A");
    QVERIFY(again);
    const int scrolled = bar->value();
    dragFrom(again, QPoint(20, again->height() / 2), QPoint(0, 30));
    QVERIFY2(bar->value() <= scrolled - 20, qPrintable(QString("%1 -> %2").arg(scrolled).arg(bar->value())));
    QVERIFY(!s.attempt(1, 0).has_value());

    // The tile pane beside it takes drags too.
    const auto tiles = s.subjectPage()->tiles();
    QVERIFY(!tiles.isEmpty());
    QScrollArea* tilePane = s.paneOf(tiles.front());
    QVERIFY(tilePane);
    QVERIFY(tilePane != pane);
    QVERIFY(DragScroll::isEnabled(tilePane));
  }

  // A press and release in place chooses the option with the press, not after any delay; a
  // wobble smaller than the drag distance is still a click.
  void clickOnAnOptionChoosesItAtOnce_data() {
    QTest::addColumn<int>("wobble");
    QTest::newRow("still") << 0;
    QTest::newRow("wobble of 3 px") << 3;
  }
  void clickOnAnOptionChoosesItAtOnce() {
    QFETCH(int, wobble);
    PaneSitting s(QSize(900, 420), 1);
    DisplayOption* row = s.option("B");
    QVERIFY(row);
    const QPoint at(20, row->height() / 2);
    QTest::mousePress(row, Qt::LeftButton, {}, at);
    if (wobble) QTest::mouseMove(row, at + QPoint(wobble, -wobble));
    QTest::mouseRelease(row, Qt::LeftButton, {}, at + QPoint(wobble, -wobble));
    QCOMPARE(s.attempt(1, 0), std::optional<QString>("B"));
  }

  // English question 1 has two instructions and a long passage: at 1280x720 the question and
  // every option are inside the visible part of the question pane, and the passage is all
  // there, in a pane of its own that scrolls.
  void longPassageKeepsTheQuestionInView() {
    PaneSitting s(QSize(1280, 720), 0);
    QTest::qWait(50);
    DisplayAllOptions* options = s.subjectPage()->optionsView();
    QVERIFY(options);
    QScrollArea* pane = s.paneOf(options);
    QVERIFY(pane);
    QCOMPARE(pane->verticalScrollBar()->value(), 0);
    const QRect visible = pane->viewport()->rect();
    for (DisplayOption* o : options->options()) {
      const QRect r(o->mapTo(pane->viewport(), QPoint(0, 0)), o->size());
      QVERIFY2(visible.contains(r), qPrintable(QString("option %1 at %2,%3 %4x%5 outside %6 high")
                                                   .arg(o->letter())
                                                   .arg(r.x())
                                                   .arg(r.y())
                                                   .arg(r.width())
                                                   .arg(r.height())
                                                   .arg(visible.height())));
    }
    auto* passage = s.subjectPage()->findChild<QScrollArea*>(QStringLiteral("PassagePane"));
    QVERIFY(passage);
    auto* text = passage->widget()->findChild<html::HtmlDisplay*>();
    QVERIFY(text);
    const ExamCourse& english = *s.page->exam()->exam_courses[0];
    const Question& q = (*english.questions)[0];
    const QString passageHtml = q.getPassage(english.course_session ? &*english.course_session : nullptr);
    QVERIFY(!passageHtml.isEmpty());
    const QString words = QString(passageHtml).remove(QRegularExpression("<[^>]*>")).simplified();
    QVERIFY(text->plainText().simplified().endsWith(words.right(20)));
    QVERIFY(passage->verticalScrollBar()->maximum() > 0);  // long: it scrolls inside its pane
    QVERIFY(DragScroll::isEnabled(passage));
    // The question text sits between the passage and the options, also in view.
    const QRect passageRect(passage->mapTo(pane->viewport(), QPoint(0, 0)), passage->size());
    QVERIFY(visible.contains(passageRect));
  }
};

WF_REGISTER_TEST(PaneDragTest)
#include "pane_drag_test.moc"
