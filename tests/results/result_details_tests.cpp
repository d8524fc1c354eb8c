/*
 * Checks how a subject's result is shown in detail: the topic table, the grade word, the narrow
 * and wide forms, and the chart of earlier results. The chart gets its rows in two ways. Left
 * alone, it reads them from the database and emits loaded when done, so those slots wait for the
 * signal; given rows through setResults, it draws them within the call and the slots check it at
 * once. The slots that store rows use a course id of their own, since the history is looked up by
 * course.
 */
#include "broken_database.h"
#include "components/alert_message.h"
#include "database/exam_course_result_db.h"
#include "pages/result_details/subject_result_detail_page.h"
#include "result_fixture.h"
#include "settle.h"
#include "support/responsive/window_metrics.h"
#include "test_registry.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>

using namespace wf;

class ResultDetailsTest : public QObject {
  Q_OBJECT
 private slots:
  void topicPercent_data() {
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("text");
    // The percentage is shown unrounded, and its last digit depends on the order of the sum: 2.0 /
    // 3 * 100 ends in 66, while 200.0 / 3 would end in 67.
    QTest::newRow("two of three") << 2 << 3 << "66.66666666666666";
    QTest::newRow("all") << 3 << 3 << "100.0";
    // A topic without questions must give zero and not the result of dividing by zero.
    QTest::newRow("no questions") << 0 << 0 << "0.0";
  }
  void topicPercent() {
    QFETCH(int, correct);
    QFETCH(int, questions);
    QFETCH(QString, text);
    QCOMPARE(TopicResultDisplay::percentText(test::topicResult(correct, questions)), text);
  }

  void gradeWord_data() {
    QTest::addColumn<double>("percent");
    QTest::addColumn<QString>("word");
    // The rows sit on both sides of each limit. A percentage between two whole numbers stays in
    // the lower grade: 40.95 is still "Poor", though rounded to 41 it would be "Good".
    QTest::newRow("40.95") << 40.95 << "Poor";
    QTest::newRow("41") << 41.0 << "Good";
    QTest::newRow("70.95") << 70.95 << "Good";
    QTest::newRow("71") << 71.0 << "Excellent";
  }
  void gradeWord() {
    QFETCH(double, percent);
    QFETCH(QString, word);
    QCOMPARE(SubjectResultDetailPage::gradeWord(percent), word);
  }

  // Topics missing from the library read "null"; the rest comes from the stored result, in map order.
  void topicTableRows() {
    auto exam = test::scoredExam({{"ENG", "English", 5, 6}});
    // No library folder has this name, so no topic title can be found and the table has to manage
    // without them.
    exam->contentType = "no_such_folder";
    auto course = exam->exam_courses.front();
    // Topic 77 goes in before topic 5 and must stay in the first row: the table keeps the order of
    // insertion and does not sort by id. Its 3725 seconds are 3600 + 120 + 5, shown as "1hr 2mins
    // 5secs".
    course->examCourseResult->topic_results.put(77, test::topicResult(2, 3, 3725));
    course->examCourseResult->topic_results.put(5, test::topicResult(3, 3));
    TopicResultDisplay display(exam, course, false);
    // The read of the titles has to be over first, so that it cannot finish after setTopics below
    // and undo the title given there.
    QTRY_VERIFY_WITH_TIMEOUT(display.topicsRead(), test::kWaitMs);
    QTableWidget* table = display.table();
    QCOMPARE(table->rowCount(), 2);
    const QStringList first{table->item(0, 0)->text(), table->item(0, 1)->text(), table->item(0, 2)->text(),
                            table->item(0, 3)->text()};
    QCOMPARE(first, (QStringList{"null", "1hr 2mins 5secs", "2/3", "66.66666666666666"}));
    QCOMPARE(table->item(1, 2)->text(), QString("3/3"));
    QCOMPARE(table->item(1, 3)->text(), QString("100.0"));
    QCOMPARE(table->item(1, 1)->text(), QString("0secs"));
    Topic named;
    named.id = 5;
    named.title = "Comprehension";
    // Titles are matched by topic id, so naming topic 5 fills the second row and leaves topic 77
    // as "null".
    display.setTopics({named});
    QCOMPARE(table->item(1, 0)->text(), QString("Comprehension"));
    QCOMPARE(table->item(0, 0)->text(), QString("null"));
  }

  void formsAndEmptyTopics_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wide");
    QTest::newRow("narrow") << 400 << false;
    // The limit itself belongs to the wide form.
    QTest::newRow("600 is wide") << 600 << true;
  }
  void formsAndEmptyTopics() {
    QFETCH(int, width);
    QFETCH(bool, wide);
    auto exam = test::scoredExam({{"ENG", "English", 0, 6}});
    auto course = exam->exam_courses.front();
    // The fragment is told its form here, while the page further down works it out from the width
    // of the window set as root. Both must agree.
    SubjectResultDetailFragment fragment(exam, course, wide);
    QVERIFY(!fragment.topicTable());
    // The two forms differ in parts: the narrow one has the history chart and the time line, and
    // the wide one has neither but shows the time in a panel.
    QCOMPARE(fragment.history() == nullptr, wide);
    QCOMPARE(fragment.timeLine() == nullptr, wide);
    QCOMPARE(fragment.findChild<QLabel*>("PanelTime") != nullptr, wide);
    if (!wide) QCOMPARE(fragment.timeLine()->text(), QString("Total Time Spent: 0secs"));
    // No correct answer out of six is 0 percent, the lowest grade.
    QCOMPARE(fragment.chip()->text(), QString("Poor"));
    QWidget root;
    root.resize(width, 700);
    WindowMetrics::setRoot(&root);
    SubjectResultDetailPage page(exam, course);
    auto* shown = page.findChild<SubjectResultDetailFragment*>();
    QVERIFY(shown);
    QCOMPARE(shown->isWide(), wide);
  }

  // 25 stored results of a subject: the chart shows the newest 20, newest first.
  void historyNewestTwenty() {
    Course course;
    course.id = 9001;
    course.course_code = "HIS";
    // Scores run 0 to 4 of 4 and start again, and the year in the title is 2000 + i, so a bar's
    // value and tooltip tell which stored row it came from.
    for (int i = 0; i < 25; ++i)
      WF_FINISH(ExamCourseResultDb().create(test::subjectResult({.examReference = "his-exam",
                                                                 .reference = QString("his-%1").arg(i),
                                                                 .courseId = course.id,
                                                                 .title = QString("HIS  - %1").arg(2000 + i),
                                                                 .questions = 4,
                                                                 .score = i % 5})));
    CourseResultHistoryChart chart(course);
    QVERIFY(chart.isLoading());
    // The constructor starts the read but the answer comes through the event loop, so a spy
    // attached afterwards still sees the signal.
    QSignalSpy loaded(&chart, &CourseResultHistoryChart::loaded);
    QVERIFY(loaded.wait(test::kWaitMs));
    QCOMPARE(chart.values().size(), 20);
    // The stored row carries the time it was saved; the label is its day.
    QVERIFY(QDate::fromString(chart.labels().front(), "yyyy-MM-dd").isValid());
    QCOMPARE(chart.labels().size(), 20);
    // Of rows 0 to 24 the newest twenty are 24 down to 5, so the last bar, at index 19, is the one
    // titled 2005.
    QVERIFY(chart.tooltipFor(19).startsWith("HIS  - 2005 \n"));
    QCOMPARE(chart.values().front(), 100.0);  // 24 % 5 = 4 of 4
    QCOMPARE(chart.tooltipFor(0), QString("HIS  - 2024 \n100.0"));
    QCOMPARE(chart.tooltipFor(1), QString("HIS  - 2023 \n75.0"));
    QVERIFY(chart.chartView());
  }

  // A history that cannot be read says why instead of waiting for ever.
  void historySaysWhyItsReadFailed() {
    // Declared before the chart so that the database stays unreadable until the chart has been
    // destroyed.
    test::BrokenRunDatabase broken("history_unreadable");
    Course course;
    course.id = 9003;
    course.course_code = "HIS";
    CourseResultHistoryChart chart(course);
    QSignalSpy loaded(&chart, &CourseResultHistoryChart::loaded);
    // The signal is emitted for a failed read too, which is what ends the waiting state.
    QVERIFY(loaded.wait(test::kWaitMs));
    QVERIFY(!chart.isLoading());
    QVERIFY(!chart.chartView());
    auto* alert = chart.findChild<AlertMessage*>("ReadFailure");
    QVERIFY(alert);
    QVERIFY2(alert->message().startsWith("Your previous results could not be read: "), qPrintable(alert->message()));
    // This is SQLite's own wording, so the message passes on the cause and not just the fact that
    // the read failed.
    QVERIFY2(alert->message().contains("unable to open database file"), qPrintable(alert->message()));
  }

  // Dates shorten to day and month when the whole dates do not fit under their bars, so the
  // axis does not cut them to "2026-0…"; many results also slant them.
  void historyDatesFitTheirBars_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("results");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("slanted");
    QTest::newRow("wide, whole dates") << 1280 << 3 << "2026-03-04" << false;
    // The stored 2026-03-04 becomes 04/03, the day before the month.
    QTest::newRow("narrow, day and month") << 340 << 3 << "04/03" << false;
    QTest::newRow("narrow, many results") << 340 << 12 << "04/03" << true;
  }
  void historyDatesFitTheirBars() {
    QFETCH(int, width);
    QFETCH(int, results);
    QFETCH(QString, label);
    QFETCH(bool, slanted);
    Course course;
    course.id = 9003;
    course.course_code = "SAM";
    CourseResultHistoryChart chart(course);
    // The width is set before the rows are given, because the form of the labels depends on it.
    chart.resize(width, 300);
    std::vector<ExamCourseResult> rows;
    for (int i = 0; i < results; ++i) {
      ExamCourseResult r;
      r.score = 1;
      r.num_of_questions = 4;
      r.created_at = QString("2026-03-04 10:00:00");
      rows.push_back(r);
    }
    chart.setResults(rows);
    QVERIFY(chart.chartView());
    auto* view = qobject_cast<QChartView*>(chart.chartView());
    QVERIFY(view);
    auto* axis = qobject_cast<QBarCategoryAxis*>(view->chart()->axes(Qt::Horizontal).at(0));
    QVERIFY(axis);
    // A QBarCategoryAxis drops a category it already has. The dates here are all the same, so a
    // full count shows that the labels were made distinct.
    QCOMPARE(axis->count(), results);
    // The zero-width spaces (U+200B) that keep equal dates apart cannot be seen on the axis, and
    // are taken out before the text is compared.
    for (const QString& c : axis->categories()) QCOMPARE(QString(c).remove(QChar(0x200B)), label);
    QCOMPARE(axis->labelsAngle() != 0, slanted);
  }

  // Three results of one day are three bars, each under its own date, in the stored order.
  void historySameDayKeepsEveryBar() {
    Course course;
    course.id = 9002;
    course.course_code = "SAM";
    CourseResultHistoryChart chart(course);
    const std::vector<ExamCourseResult> results = test::sameDayResults("SAM", {1, 3, 2});
    chart.setResults(results);
    QVERIFY(chart.chartView());
    auto* view = qobject_cast<QChartView*>(chart.chartView());
    QVERIFY(view);
    QChart* shown = view->chart();
    auto* series = qobject_cast<QBarSeries*>(shown->series().at(0));
    QVERIFY(series);
    QCOMPARE(series->barSets().at(0)->count(), 3);
    auto* axis = qobject_cast<QBarCategoryAxis*>(shown->axes(Qt::Horizontal).at(0));
    QVERIFY(axis);
    QCOMPARE(axis->count(), 3);
    const QStringList cats = axis->categories();
    for (const QString& c : cats) QCOMPARE(QString(c).remove(QChar(0x200B)), QString("2026-03-04"));
    // The scores 1, 3 and 2 of 4 questions become 25, 75 and 50 percent, in the order given and
    // not sorted by value.
    QCOMPARE(series->barSets().at(0)->at(0), 25.0);
    QCOMPARE(series->barSets().at(0)->at(1), 75.0);
    QCOMPARE(series->barSets().at(0)->at(2), 50.0);
  }
};

WF_REGISTER_TEST(ResultDetailsTest)
#include "result_details_tests.moc"
