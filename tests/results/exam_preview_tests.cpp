#include "broken_database.h"
#include "components/alert_message.h"
#include "components/status_blocks.h"
#include "database/exam_course_result_db.h"
#include "pages/results/exam_preview_page.h"
#include "settle.h"
#include "support/file_reader/file_reader_json.h"
#include "support/responsive/window_metrics.h"
#include "glyph_check.h"
#include "test_registry.h"

#include <QtTest>

using namespace wf;

namespace {

void storeSubject(const QString& examReference, const QString& reference, int courseId, int score, int questions) {
  ExamCourseResult r;
  r.title = "x";
  r.course_id = courseId;
  r.score = score;
  r.num_of_questions = questions;
  r.attempted = questions;
  r.exam_reference = examReference;
  r.reference = reference;
  WF_FINISH(ExamCourseResultDb().create(r));
}

}  // namespace

class ExamPreviewTest : public QObject {
  Q_OBJECT
 private slots:
  // Subjects without a session (topic practice) load from the library and keep the row order;
  // the list's own record gets the subject results attached.
  void rebuildsSubjectsInRowOrder() {
    auto courses = FileReaderJson("main").listCourses();
    WF_FINISH(courses);
    QVERIFY(courses.result().size() >= 2);
    const Course a = courses.result()[1], b = courses.result()[0];
    storeSubject("preview-1", "preview-1-a", a.id, 25, 40);
    storeSubject("preview-1", "preview-1-b", b.id, 3, 10);
    auto result = std::make_shared<ExamResult>();
    result->reference = "preview-1";
    result->content_type = "main";
    result->num_of_courses = 2;
    QWidget root;
    root.resize(1280, 720);
    WindowMetrics::setRoot(&root);
    auto* page = new ExamPreviewPage(result, &root);
    QVERIFY(page->isLoading());
    QSignalSpy loaded(page, &ExamPreviewPage::loaded);
    QVERIFY(loaded.wait(30000));
    QCOMPARE(page->cardHeadings(), (QStringList{a.course_code + " ", b.course_code + " "}));
    QCOMPARE(result->examCourseResults.size(), size_t(2));
    QCOMPARE(result->num_of_questions, 50);
    QVERIFY(page->exam()->isReview());
    QCOMPARE(page->exam()->exam_courses[0]->examCourseResult->scorePercent(), 62.5);
    // The round "show result again" button and every text draw with glyphs their fonts have.
    QCoreApplication::processEvents();
    const QStringList missing = test::missingGlyphs(page);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join("; ")));
  }

  void missingSubjectStaysLoading() {
    storeSubject("preview-2", "preview-2-a", 987654, 1, 2);
    auto result = std::make_shared<ExamResult>();
    result->reference = "preview-2";
    result->content_type = "main";
    ExamPreviewPage page(result);
    QSignalSpy loaded(&page, &ExamPreviewPage::loaded);
    QVERIFY(!loaded.wait(2000));
    QVERIFY(page.isLoading());
    QVERIFY(!page.exam());
  }

  // A read that fails shows why in place of the wait; the exam stays unbuilt.
  void failedReadSaysWhyInPlaceOfTheWait_data() {
    QTest::addColumn<bool>("brokenDatabase");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a subject the library lacks") << false << "No subject 987653";
    QTest::newRow("a database that cannot be opened") << true << "unable to open database file";
  }
  void failedReadSaysWhyInPlaceOfTheWait() {
    QFETCH(bool, brokenDatabase);
    QFETCH(QString, reason);
    std::unique_ptr<test::BrokenRunDatabase> broken;
    if (brokenDatabase) broken = std::make_unique<test::BrokenRunDatabase>("preview_unreadable");
    else storeSubject("preview-3", "preview-3-a", 987653, 1, 2);
    auto result = std::make_shared<ExamResult>();
    result->reference = "preview-3";
    result->content_type = "main";
    ExamPreviewPage page(result);
    page.resize(400, 800);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(!page.failureText().isEmpty(), 20000);
    QVERIFY2(page.failureText().startsWith("This exam could not be loaded: "), qPrintable(page.failureText()));
    QVERIFY2(page.failureText().contains(reason), qPrintable(page.failureText()));
    AlertMessage* alert = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((alert = page.findChild<AlertMessage*>()) && alert->isVisible(), 5000);
    QCOMPARE(alert->message(), page.failureText());
    QTRY_VERIFY_WITH_TIMEOUT(!page.findChild<Loading*>(), 5000);
    QVERIFY(!page.exam());
    if (const QString dir = qEnvironmentVariable("WF_SCREENSHOT_DIR"); !dir.isEmpty() && brokenDatabase) {
      for (QSize size : {QSize(400, 800), QSize(700, 800), QSize(1280, 720)}) {
        page.resize(size);
        QCoreApplication::processEvents();
        page.grab().save(QString("%1/exam_preview_unreadable_%2x%3.png").arg(dir).arg(size.width()).arg(size.height()));
      }
    }
  }
};

WF_REGISTER_TEST(ExamPreviewTest)
#include "exam_preview_tests.moc"
