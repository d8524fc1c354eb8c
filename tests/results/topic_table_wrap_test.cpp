// The narrow topic table shows every letter of a topic: words wrap onto lines, a single word
// wider than its cell breaks inside itself instead of being cut at the cell's edge, and a word
// that fits beside the number columns stays whole.
#include "components/wrapping_item_delegate.h"
#include "pages/result_details/subject_result_detail_page.h"
#include "result_fixture.h"
#include "settle.h"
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
    // Wider than the topic column that a 400 px window leaves, even with narrow number columns.
    QTest::newRow("one long word") << "Antidisestablishmentarianism" << 2;
    QTest::newRow("longer single word") << "Pneumonoultramicroscopicsilicovolcanoconiosis" << 2;
    QTest::newRow("words") << "Indices, Logarithms and Surds" << 2;
    QTest::newRow("short word") << "Sets" << 1;
  }
  void topicsShowEveryLetter() {
    QFETCH(QString, title);
    QFETCH(int, minLines);
    auto exam = test::scoredExam({{"MATHEMATICS", "Mathematics", 5, 10}});
    exam->contentType = "no_such_folder";
    auto course = exam->exam_courses.front();
    course->examCourseResult->topic_results.put(7, test::topicResult(2, 4, 65));
    TopicResultDisplay display(exam, course, false);
    QTRY_VERIFY_WITH_TIMEOUT(display.topicsRead(), test::kWaitMs);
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

  // A topic's word that fits once the number columns take only what their words need is not
  // broken ("Comprehensio/n" at 400 px with four equal columns); the numbers still show whole.
  void wordsThatFitStayWhole_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("width");
    QTest::newRow("Comprehension, 360") << "Comprehension" << 360;
    QTest::newRow("Differentiation, 360") << "Differentiation" << 360;
    QTest::newRow("Electromagnetism, 360") << "Electromagnetism" << 360;
    QTest::newRow("Comprehension, 300") << "Comprehension" << 300;
    QTest::newRow("Comprehension, 470 (a wide page's half)") << "Comprehension" << 470;
  }
  void wordsThatFitStayWhole() {
    QFETCH(QString, title);
    QFETCH(int, width);
    auto exam = test::scoredExam({{"ENGLISH", "English", 5, 10}});
    exam->contentType = "no_such_folder";
    auto course = exam->exam_courses.front();
    course->examCourseResult->topic_results.put(7, test::topicResult(2, 3, 3725));  // 1hr 2mins 5secs
    TopicResultDisplay display(exam, course, false);
    QTRY_VERIFY_WITH_TIMEOUT(display.topicsRead(), test::kWaitMs);
    Topic topic;
    topic.id = 7;
    topic.title = title;
    display.setTopics({topic});
    display.resize(width, 400);
    display.show();
    QTest::qWait(20);
    QTableWidget* table = display.table();
    const QImage shot = table->viewport()->grab().toImage();
    const CellInk ink = inkOf(shot, table->visualItemRect(table->item(0, 0)));
    QCOMPARE(ink.lines, 1);
    // The topic column is the widest; every column's cells keep inside the table.
    for (int c = 1; c < 4; ++c) QVERIFY(table->columnWidth(0) > table->columnWidth(c));
    int total = 0;
    for (int c = 0; c < 4; ++c) total += table->columnWidth(c);
    QVERIFY(total <= table->viewport()->width());
    for (int c = 1; c < 4; ++c) {
      const CellInk number = inkOf(shot, table->visualItemRect(table->item(0, c)));
      QVERIFY2(!number.atRightEdge, qPrintable(QString("column %1 runs into its edge").arg(c)));
      // The headings show whole.
      const QString heading = table->horizontalHeaderItem(c)->text();
      QVERIFY2(table->horizontalHeader()->fontMetrics().horizontalAdvance(heading) < table->columnWidth(c),
               qPrintable(heading));
    }
  }

  // A table as wide as a desktop page's half keeps the four equal columns.
  void wideTableKeepsEqualColumns() {
    auto exam = test::scoredExam({{"ENGLISH", "English", 5, 10}});
    exam->contentType = "no_such_folder";
    auto course = exam->exam_courses.front();
    course->examCourseResult->topic_results.put(7, TopicResult{});
    TopicResultDisplay display(exam, course, true);
    QTRY_VERIFY_WITH_TIMEOUT(display.topicsRead(), test::kWaitMs);
    display.resize(600, 400);
    display.show();
    QTest::qWait(20);
    QTableWidget* table = display.table();
    for (int c = 1; c < 4; ++c) QVERIFY(qAbs(table->columnWidth(c) - table->columnWidth(0)) <= 1);
  }
};

WF_REGISTER_TEST(TopicTableWrapTest)
#include "topic_table_wrap_test.moc"
