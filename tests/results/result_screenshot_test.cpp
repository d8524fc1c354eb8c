// Pictures of a subject's result details and of a saved result's preview for looking at; runs
// only when WF_SCREENSHOT_DIR names a folder.
#include "database/exam_course_result_db.h"
#include "database/exam_result_db.h"
#include "pages/result_details/subject_result_detail_page.h"
#include "pages/results/exam_preview_page.h"
#include "pages/results/list_saved_results_page.h"
#include "result_fixture.h"
#include "screenshots.h"
#include "settle.h"
#include "support/file_reader/file_reader_json.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "test_registry.h"

#include <QtTest>

using namespace wf;

namespace {

// The id ties a title to its result: the topic with id 2 belongs to the topic result put under key
// 2 in subjectDetails().
Topic shotTopicNamed(int id, const QString& title) {
  Topic t;
  t.id = id;
  t.title = title;
  return t;
}

}  // namespace

class ResultScreenshots : public QObject {
  Q_OBJECT
 private slots:
  // A long subject code and single long topic words: the title, the table and the chart.
  void subjectDetails_data() { test::addSizeRows(); }
  void subjectDetails() {
    WF_NEEDS_SCREENSHOT_FOLDER();
    QFETCH(QSize, size);
    auto exam = test::scoredExam({{"MATHEMATICS", "Mathematics", 7, 10}});
    // The topics are set by hand further down, so the content type names no real folder. The page
    // still makes its own read, and topicsRead() is awaited before setTopics() so that a late end
    // of that read cannot replace them.
    exam->contentType = "no_such_folder";
    auto course = exam->exam_courses.front();
    // The last number is a time in seconds, giving texts of different length: 125 is 2 min 5 s,
    // 3725 is 1 h 2 min 5 s (3600 + 120 + 5) and 40 stays below a minute.
    course->examCourseResult->topic_results.put(1, test::topicResult(3, 4, 125));
    course->examCourseResult->topic_results.put(2, test::topicResult(2, 3, 3725));
    course->examCourseResult->topic_results.put(3, test::topicResult(2, 3, 40));
    // Inside the navigator over another page, as it opens from a result: the back button shows.
    Navigator root;
    root.resize(size);
    WindowMetrics::setRoot(&root);
    root.show();
    root.push(new QWidget);
    auto* page = new SubjectResultDetailPage(exam, course);
    root.push(page);
    QTest::qWait(50);
    auto* fragment = page->findChild<SubjectResultDetailFragment*>();
    QVERIFY(fragment);
    QVERIFY(fragment->topicTable());
    QTRY_VERIFY_WITH_TIMEOUT(fragment->topicTable()->topicsRead(), test::kWaitMs);
    fragment->topicTable()->setTopics({shotTopicNamed(1, "Differentiation"),
                                       shotTopicNamed(2, "Indices, Logarithms and Surds"),
                                       shotTopicNamed(3, "Trigonometry")});
    // The chart can be absent; the picture then shows the page without it. When it is there, its
    // own load has to end before results are set by hand.
    if (CourseResultHistoryChart* history = fragment->history()) {
      QTRY_VERIFY_WITH_TIMEOUT(!history->isLoading(), test::kWaitMs);
      history->setResults(test::sameDayResults("MATHEMATICS", {4, 9, 6}, 10));
    }
    QTest::qWait(100);
    test::keepShot(&root, "subject_details_" + test::sizeTag(size));
    WindowMetrics::setRoot(nullptr);
  }

  // The saved result's preview with its "show result again" button.
  void examPreview_data() { test::addSizeRows(); }
  void examPreview() {
    WF_NEEDS_SCREENSHOT_FOLDER();
    QFETCH(QSize, size);
    auto courses = FileReaderJson("main").listCourses();
    WF_FINISH(courses);
    // The loop below indexes courses 0, 1 and 2, so a shorter library must stop the test here.
    QVERIFY(courses.result().size() >= 3);
    // The width keeps the rows of different window widths apart: at 400 the reference is
    // shot-preview-400 and its subject results are shot-preview-4000, shot-preview-4001 and
    // shot-preview-4002.
    const QString reference = QString("shot-preview-%1").arg(size.width());
    int n = 0;
    // The scores step by 7 out of 40 questions: 5, 12 and 19.
    for (int i : {0, 1, 2})
      WF_FINISH(ExamCourseResultDb().create(test::subjectResult({.examReference = reference,
                                                                 .reference = reference + QString::number(n++),
                                                                 .courseId = courses.result()[size_t(i)].id,
                                                                 .questions = 40,
                                                                 .score = 5 + 7 * i})));
    // This result is not stored itself; the reference it shares with the three subject results
    // above links them to it.
    auto result = std::make_shared<ExamResult>();
    result->reference = reference;
    result->content_type = "main";
    result->num_of_courses = 3;
    QWidget root;
    root.resize(size);
    WindowMetrics::setRoot(&root);
    auto* page = new ExamPreviewPage(result, &root);
    page->setGeometry(QRect(QPoint(0, 0), size));
    root.show();
    // wait() counts only a signal emitted while it waits, so this relies on the load ending in the
    // event loop, not inside the constructor or show().
    QSignalSpy loaded(page, &ExamPreviewPage::loaded);
    QVERIFY(loaded.wait(test::kWaitMs));
    QTest::qWait(100);
    test::keepShot(&root, "exam_preview_" + test::sizeTag(size));
    WindowMetrics::setRoot(nullptr);
  }

  // The saved results with the menu button of each row.
  void savedResults_data() { test::addSizeRows(); }
  void savedResults() {
    WF_NEEDS_SCREENSHOT_FOLDER();
    QFETCH(QSize, size);
    // Two results of two subjects each, with totals of 90 and 130.
    for (int i = 0; i < 2; ++i)
      WF_FINISH(ExamResultDb().createExamResultAndChildren(
          test::savedResult({.reference = QString("shot-saved-%1-%2").arg(size.width()).arg(i),
                             .courses = 2,
                             .percent = 90.0 + 40 * i})));
    QWidget root;
    root.resize(size);
    WindowMetrics::setRoot(&root);
    auto* page = new ListSavedResultsPage(&root);
    page->setGeometry(QRect(QPoint(0, 0), size));
    QSignalSpy loaded(page, &ListSavedResultsPage::loaded);
    root.show();
    // The signal may already have come during show(); wait() would miss it and time out, so the
    // spy is looked at first.
    QVERIFY(!loaded.isEmpty() || loaded.wait(test::kWaitMs));
    QTest::qWait(100);
    test::keepShot(&root, "saved_results_" + test::sizeTag(size));
    WindowMetrics::setRoot(nullptr);
  }
};

WF_REGISTER_TEST(ResultScreenshots)
#include "result_screenshot_test.moc"
