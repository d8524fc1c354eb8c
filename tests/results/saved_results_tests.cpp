/*
 * Checks what the saved results page and its rows show: a row's texts and menu, the message for a
 * hidden result, and the list when it is empty, short or past its limit. The row and menu tests
 * build their widgets straight from a result in memory. The list tests store results, give
 * WindowMetrics a root of fixed size, build the page, wait for its loaded signal and then inspect
 * the body. They share one database, so each clears the saved results first; a leftover row would
 * change the counts.
 */
#include "database/exam_course_result_db.h"
#include "database/exam_result_db.h"
#include "db_fixture.h"
#include "pages/results/list_saved_results_page.h"
#include "result_fixture.h"
#include "settle.h"
#include "support/responsive/platform_list.h"
#include "support/responsive/responsive_layout.h"
#include "support/responsive/window_metrics.h"
#include "components/status_blocks.h"
#include "test_registry.h"
#include "util/helpers/helpers.h"

#include <QtTest>

using namespace wf;

namespace {

using test::await;
using test::savedResult;

// Fetches and deletes until a fetch comes back empty, so it also clears the table if one fetch
// returns only part of the rows. Each fetched row must carry its id.
void clearResults() {
  for (;;) {
    auto rows = await(ExamResultDb().fetchAll());
    if (rows.empty()) return;
    for (const auto& r : rows) await(ExamResultDb().deleteById(*r.id));
  }
}

}  // namespace

class SavedResultsTest : public QObject {
  Q_OBJECT
 private slots:
  // The maximum is 100 for each subject, so three subjects give 180.0/300 and four give 245.5/400,
  // with one decimal. Hiding a result masks the score alone. Only the first letter of the type is
  // raised: topic-practice becomes Topic-practice. The remaining texts come from the defaults of
  // savedResult().
  void rowTexts_data() {
    QTest::addColumn<bool>("show");
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("courses");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("shown") << true << 180.0 << 3 << "normal"
                           << QStringList{"180.0/300",           "MAIN",  "3 Subject(s)", "Duration: 60 mins",
                                          "2026-12-01 10:00:00", "Normal"};
    QTest::newRow("fraction") << true << 245.5 << 4 << "topic-practice"
                              << QStringList{"245.5/400",           "MAIN",
                                             "4 Subject(s)",        "Duration: 60 mins",
                                             "2026-12-01 10:00:00", "Topic-practice"};
    QTest::newRow("hidden") << false << 180.0 << 3 << "event-mock"
                            << QStringList{"Score: ***",          "MAIN",      "3 Subject(s)", "Duration: 60 mins",
                                           "2026-12-01 10:00:00", "Event-mock"};
  }
  void rowTexts() {
    QFETCH(bool, show);
    QFETCH(double, percent);
    QFETCH(int, courses);
    QFETCH(QString, type);
    QFETCH(QStringList, texts);
    auto result = std::make_shared<ExamResult>(savedResult({.reference = "r", .courses = courses, .percent = percent}));
    result->show_result = show;
    result->exam_type = type;
    SavedResultItem item(result, {});
    QCOMPARE(item.texts(), texts);
  }

  void hiddenResultOnlyShowsMessage() {
    QStringList messages;
    // The sink writes to a local list, so it is removed before the comparisons, which leave the
    // function when they fail.
    Helpers::setMessageSink([&](QObject*, const QString& text, Helpers::MessageStyle) { messages << text; });
    auto result = std::make_shared<ExamResult>(savedResult({.reference = "hidden"}));
    result->show_result = false;
    SavedResultItem item(result, {});
    QTest::mouseClick(item.openButton(), Qt::LeftButton);
    Helpers::setMessageSink({});
    QCOMPARE(messages, QStringList{"This result is only accessible to your tutor"});
    // Hiding the result does not shorten its menu: upload and delete are still offered.
    QCOMPARE(item.menu()->entryTexts(), (QStringList{"Upload Result", "Delete"}));
  }

  void menuEntries_data() {
    QTest::addColumn<int>("uploaded");
    QTest::addColumn<QString>("entry");
    QTest::newRow("not uploaded") << 0 << "Upload Result";
    QTest::newRow("uploaded") << 1 << "Re-upload Result";
  }
  // The upload flag changes the wording of the first entry but not its place; UploadGuardTest
  // relies on that place when it calls choose(0).
  void menuEntries() {
    QFETCH(int, uploaded);
    QFETCH(QString, entry);
    auto result = std::make_shared<ExamResult>(savedResult({.reference = "m"}));
    result->is_uploaded = uploaded;
    SavedResultMenuButton menu(result, {});
    QCOMPARE(menu.entryTexts(), (QStringList{entry, "Delete"}));
  }

  void emptyList() {
    clearResults();
    QWidget root;
    root.resize(1280, 720);
    WindowMetrics::setRoot(&root);
    auto* page = new ListSavedResultsPage(&root);
    QSignalSpy loaded(page, &ListSavedResultsPage::loaded);
    // The page is never shown here, so its load has to start without a show event.
    QVERIFY(loaded.wait(test::kWaitMs));
    auto* empty = qobject_cast<EmptyRecords*>(page->bodyContent());
    QVERIFY(empty);
    QCOMPARE(empty->message(), QString("No records found"));
  }

  // The column count follows the number of results but does not drop below two: a single result
  // still gets a grid of two columns.
  void gridColumns_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::newRow("one") << 1 << 2;
    QTest::newRow("two") << 2 << 2;
    QTest::newRow("three") << 3 << 3;
  }
  void gridColumns() {
    QFETCH(int, count);
    QFETCH(int, columns);
    clearResults();
    for (int i = 0; i < count; ++i)
      await(
          ExamResultDb().createExamResultAndChildren(savedResult({.reference = QString("g%1-%2").arg(count).arg(i)})));
    QWidget root;
    root.resize(1280, 720);
    WindowMetrics::setRoot(&root);
    auto* page = new ListSavedResultsPage(&root);
    page->resize(root.size());
    QSignalSpy loaded(page, &ListSavedResultsPage::loaded);
    QVERIFY(loaded.wait(test::kWaitMs));
    auto* responsive = qobject_cast<ResponsiveLayout*>(page->bodyContent());
    QVERIFY(responsive);
    auto* grid = qobject_cast<PlatformGrid*>(responsive->content());
    QVERIFY(grid);
    QCOMPARE(grid->crossAxisCount(), columns);
    QCOMPARE(grid->itemCount(), count);
  }

  // Each save is awaited before the next, so h0 is the oldest of the 101 and h100 the newest. The
  // page lists the newest first and stops at 100, which leaves h100 in front, h1 at the back and
  // h0 out. At 400 px the content is a list instead of the grid seen at 1280.
  void newestHundredOnly() {
    clearResults();
    for (int i = 0; i < 101; ++i)
      await(ExamResultDb().createExamResultAndChildren(savedResult({.reference = QString("h%1").arg(i)})));
    QWidget root;
    root.resize(400, 800);
    WindowMetrics::setRoot(&root);
    auto* page = new ListSavedResultsPage(&root);
    QSignalSpy loaded(page, &ListSavedResultsPage::loaded);
    QVERIFY(loaded.wait(test::kWaitMs));
    QCOMPARE(int(page->results()->size()), 100);
    QCOMPARE(page->results()->front()->reference, QString("h100"));
    QCOMPARE(page->results()->back()->reference, QString("h1"));
    auto* responsive = qobject_cast<ResponsiveLayout*>(page->bodyContent());
    QVERIFY(qobject_cast<PlatformList*>(responsive->content()));
    clearResults();
  }
};

WF_REGISTER_TEST(SavedResultsTest)
#include "saved_results_tests.moc"
