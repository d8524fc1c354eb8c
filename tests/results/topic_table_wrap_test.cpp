// The narrow topic table shows every letter of a topic: words wrap onto lines, and a single
// word wider than its cell breaks inside itself instead of being cut at the cell's edge.
#include "components/wrapping_item_delegate.h"
#include "pages/result_details/subject_result_detail_page.h"
#include "result_fixture.h"
#include "test_registry.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

using namespace wf;

namespace {

// Rows of the cell holding ink (text), and whether ink reaches the cell's last inner columns.
struct CellInk {
  int lines = 0;
  bool atRightEdge = false;
};

CellInk inkOf(const QImage& shot, QRect cell) {
  CellInk ink;
  const QRect inner = cell.adjusted(2, 2, -2, -2);  // off the grid lines
  bool inLine = false;
  for (int y = inner.top(); y <= inner.bottom(); ++y) {
    bool row = false;
    for (int x = inner.left(); x <= inner.right(); ++x)
      if (qGray(shot.pixel(x, y)) < 160) {
        row = true;
        if (x >= inner.right()) ink.atRightEdge = true;
      }
    if (row && !inLine) ++ink.lines;
    inLine = row;
  }
  return ink;
}

}  // namespace

class TopicTableWrapTest : public QObject {
  Q_OBJECT
 private slots:
  void topicsShowEveryLetter_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("minLines");
    QTest::newRow("one long word") << "Differentiation" << 2;
    QTest::newRow("longer single word") << "Electromagnetism" << 2;
    QTest::newRow("words") << "Indices, Logarithms and Surds" << 2;
    QTest::newRow("short word") << "Sets" << 1;
  }
  void topicsShowEveryLetter() {
    QFETCH(QString, title);
    QFETCH(int, minLines);
    auto exam = test::scoredExam({{"MATHEMATICS", "Mathematics", 5, 10}});
    exam->contentType = "no_such_folder";
    auto course = exam->exam_courses.front();
    TopicResult result;
    result.numOfQuestions = 4;
    result.correctQuestions = {1, 2};
    result.totalTimeSpent = 65;
    course->examCourseResult->topic_results.put(7, result);
    TopicResultDisplay display(exam, course, false);
    QTRY_VERIFY_WITH_TIMEOUT(display.topicsRead(), 20000);
    Topic topic;
    topic.id = 7;
    topic.title = title;
    display.setTopics({topic});
    display.resize(360, 400);  // the table's width on a 400 px window
    display.show();
    QTest::qWait(20);
    QTableWidget* table = display.table();
    QVERIFY(dynamic_cast<WrappingItemDelegate*>(table->itemDelegate()));
    table->resizeRowsToContents();
    const QRect cell = table->visualItemRect(table->item(0, 0));
    const QFontMetrics metrics(table->font());
    if (minLines > 1 && !title.contains(' '))
      QVERIFY2(metrics.horizontalAdvance(title) > cell.width() - 4, "the word must be wider than its cell");
    const QImage shot = table->viewport()->grab().toImage();
    const CellInk ink = inkOf(shot, cell);
    QVERIFY2(ink.lines >= minLines, qPrintable(QString("%1 line(s)").arg(ink.lines)));
    QVERIFY2(!ink.atRightEdge, "text runs into the cell's edge");
    // The whole text fits in the row's height.
    QVERIFY(table->rowHeight(0) >= WrappingItemDelegate::wrappedHeight(title, table->font(), cell.width() - 6));
  }
};

WF_REGISTER_TEST(TopicTableWrapTest)
#include "topic_table_wrap_test.moc"
