// The history chart comes from its own module, loaded when a history is first shown: the page
// opens from its route and draws its chart; a module that cannot be loaded says so in the
// chart's place instead of leaving it blank.
#include "components/alert_message.h"
#include "database/exam_course_result_db.h"
#include "pages/result_details/history_chart_module.h"
#include "pages/result_details/subject_result_detail_page.h"
#include "pages/results/results_routes.h"
#include "result_fixture.h"
#include "settle.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "test_registry.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLibraryInfo>
#include <QtTest>

using namespace wf;

namespace {

int barsOf(QWidget* chartView) {
  auto* view = qobject_cast<QChartView*>(chartView);
  if (!view || view->chart()->series().isEmpty()) return -1;
  auto* series = qobject_cast<QBarSeries*>(view->chart()->series().at(0));
  return series && !series->barSets().isEmpty() ? int(series->barSets().at(0)->count()) : -1;
}

}  // namespace

class HistoryChartModuleTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { HistoryChartModule::setPath({}); }

  // Narrow, as a phone shows it: the details page from its route, its history drawn once read.
  void pageFromItsRouteShowsTheChart() {
    registerResultsRoutes();
    auto exam = test::scoredExam({{"MOD", "Module Studies", 3, 4}});
    auto course = exam->exam_courses.front();
    course->course.id = 9101;
    for (ExamCourseResult r : test::sameDayResults("MOD", {1, 3, 2})) {
      r.course_id = course->course.id;
      r.reference = QString("mod-%1").arg(r.score);
      r.exam_reference = "mod-exam";
      WF_FINISH(ExamCourseResultDb().create(r));
    }
    Navigator root;
    root.resize(400, 800);
    WindowMetrics::setRoot(&root);
    root.show();
    root.push(new QWidget);
    root.pushNamed("/subject-result-details-page",
                   RouteMap{{QStringLiteral("exam"), exam}, {QStringLiteral("exam_course"), course}});
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<SubjectResultDetailPage*>(root.currentPage()), test::kWaitMs);
    SubjectResultDetailFragment* fragment = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((fragment = root.currentPage()->findChild<SubjectResultDetailFragment*>()), test::kWaitMs);
    QVERIFY(!fragment->isWide());
    CourseResultHistoryChart* history = fragment->history();
    QVERIFY(history);
    QTRY_VERIFY_WITH_TIMEOUT(!history->isLoading(), test::kWaitMs);
    QCOMPARE(barsOf(history->chartView()), 3);
    QTRY_VERIFY_WITH_TIMEOUT(history->chartView()->isVisible(), test::kWaitMs);  // shown on the next turn
    QVERIFY(!history->findChild<AlertMessage*>("ChartUnavailable"));
    WindowMetrics::setRoot(nullptr);
  }

  void missingModuleSaysSo_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("no such file") << QDir::temp().filePath("no_such_folder/history_chart.so");
    // A library that loads but has no chart function in it.
    QTest::newRow("no chart function") << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + "/libQt6Core.so.6";
  }
  void missingModuleSaysSo() {
    QFETCH(QString, path);
    HistoryChartModule::setPath(path);
    Course course;
    course.id = 9102;
    course.course_code = "MOD";
    CourseResultHistoryChart chart(course);
    QSignalSpy loaded(&chart, &CourseResultHistoryChart::loaded);
    chart.setResults(test::sameDayResults("MOD", {1, 3, 2}));
    QCOMPARE(loaded.size(), 1);
    QVERIFY(!chart.isLoading());
    QVERIFY(!chart.chartView());
    auto* alert = chart.findChild<AlertMessage*>("ChartUnavailable");
    QVERIFY(alert);
    QCOMPARE(alert->message(), CourseResultHistoryChart::kChartUnavailable);
    QCOMPARE(chart.values().size(), 3);

    // Once the module is back, the next history draws.
    HistoryChartModule::setPath({});
    chart.setResults(test::sameDayResults("MOD", {1, 3, 2}));
    QCOMPARE(barsOf(chart.chartView()), 3);
    QVERIFY(!chart.findChild<AlertMessage*>("ChartUnavailable"));
  }
};

WF_REGISTER_TEST(HistoryChartModuleTest)
#include "history_chart_module_tests.moc"
