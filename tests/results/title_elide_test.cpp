// A subject's details page on a phone-sized window, over another page as it opens from a
// result: a title too long for its bar ends in "…" and nothing of it is cut at an edge.
#include "components/elided_label.h"
#include "pages/result_details/subject_result_detail_page.h"
#include "result_fixture.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "test_registry.h"

#include <QtTest>

using namespace wf;

class TitleElideTest : public QObject {
  Q_OBJECT
 private slots:
  void titleFitsOrEndsInEllipsis_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short at 400") << "PHY" << 400 << false;
    QTest::newRow("MATHEMATICS at 360") << "MATHEMATICS" << 360 << true;
    QTest::newRow("THE LIFE CHANGER at 400") << "THE LIFE CHANGER" << 400 << true;
  }
  void titleFitsOrEndsInEllipsis() {
    QFETCH(QString, code);
    QFETCH(int, width);
    QFETCH(bool, cut);
    auto exam = test::scoredExam({{code, code, 3, 10}});
    auto course = exam->exam_courses.front();
    Navigator nav;
    nav.resize(width, 800);
    WindowMetrics::setRoot(&nav);
    nav.show();
    nav.push(new QWidget);
    auto* page = new SubjectResultDetailPage(exam, course);
    nav.push(page);
    QTest::qWait(50);
    ElidedLabel* title = nullptr;
    for (auto* l : page->findChildren<ElidedLabel*>("AppBarTitle"))
      if (l->isVisible()) title = l;
    QVERIFY(title);
    QCOMPARE(title->fullText(), code + " Assessment");
    const QString shown = title->text();
    QCOMPARE(shown.endsWith(QChar(0x2026)), cut);
    if (!cut) QCOMPARE(shown, title->fullText());
    // What is shown fits the label, and the label lies inside the window.
    QVERIFY2(title->fontMetrics().horizontalAdvance(shown) <= title->contentsRect().width(),
             qPrintable(QString("%1 px text in %2 px")
                            .arg(title->fontMetrics().horizontalAdvance(shown))
                            .arg(title->contentsRect().width())));
    const QRect inWindow(title->mapTo(&nav, QPoint(0, 0)), title->size());
    QVERIFY(QRect(QPoint(0, 0), nav.size()).contains(inWindow));
    WindowMetrics::setRoot(nullptr);
  }
};

WF_REGISTER_TEST(TitleElideTest)
#include "title_elide_test.moc"
