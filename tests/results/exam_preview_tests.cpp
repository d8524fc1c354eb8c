/*
 * Runs the exam preview page against subject results stored in the database, and checks the
 * rebuilt exam, the failure display and the result dialog shown over the page. A test stores rows
 * under an exam reference, then gives the page an ExamResult with the same reference; that text is
 * what ties the two together. The page starts reading when it is constructed and signals loaded
 * once the exam is built, so rows or a broken database must be in place before that. Results are
 * awaited through signals or polling, because the reading goes on while events are processed.
 */
#include "broken_database.h"
#include "dialog_shot.h"
#include "components/status_switch.h"
#include "components/status_blocks.h"
#include "database/exam_course_result_db.h"
#include "dialogs/exam/show_result_dialog.h"
#include "pages/results/exam_preview_page.h"
#include "settle.h"
#include "support/file_reader/file_reader_json.h"
#include "support/responsive/window_metrics.h"
#include "glyph_check.h"
#include "result_fixture.h"
#include "screenshots.h"
#include "test_registry.h"

#include <QtTest>

using namespace wf;

namespace {

// The score and question count stored here decide the percentages the page later shows. Designated
// initializers must follow the order in which the struct declares its fields.
void storeSubject(const QString& examReference, const QString& reference, int courseId, int score, int questions) {
  WF_FINISH(ExamCourseResultDb().create(test::subjectResult({.examReference = examReference,
                                                             .reference = reference,
                                                             .courseId = courseId,
                                                             .questions = questions,
                                                             .score = score})));
}

}  // namespace

class ExamPreviewTest : public QObject {
  Q_OBJECT
  // A fixed wait: the read of a missing subject does not end in this time.
  static constexpr int kStillLoadingMs = 2000;
 private slots:
  // Subjects without a session (topic practice) load from the library and keep the row order;
  // the list's own record gets the subject results attached.
  void rebuildsSubjectsInRowOrder() {
    auto courses = FileReaderJson("main").listCourses();
    WF_FINISH(courses);
    QVERIFY(courses.result().size() >= 2);
    // The library's first two subjects are taken in reverse, so a page that listed them in library
    // order instead of row order would fail the heading check.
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
    // The root widget owns the page and deletes it at the end of the test.
    auto* page = new ExamPreviewPage(result, &root);
    // Still loading right after construction, which is why a spy attached on the next line cannot
    // miss the signal.
    QVERIFY(page->isLoading());
    QSignalSpy loaded(page, &ExamPreviewPage::loaded);
    QVERIFY(loaded.wait(test::kWaitMs));
    QCOMPARE(page->cardHeadings(), (QStringList{a.course_code + " ", b.course_code + " "}));
    QCOMPARE(result->examCourseResults.size(), size_t(2));
    // The test never set this total: the page adds it up as 40 + 10 from the two stored rows.
    QCOMPARE(result->num_of_questions, 50);
    QVERIFY(page->exam()->isReview());
    // 25 right out of 40 is 62.5 percent, so the value must not be rounded to a whole number.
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
    // The wait is expected to run out: a subject the library lacks must not lead to a loaded
    // signal or a half-built exam.
    QVERIFY(!loaded.wait(kStillLoadingMs));
    QVERIFY(page.isLoading());
    QVERIFY(!page.exam());
  }

  // A read that fails shows why in place of the wait; the exam stays unbuilt. "Try again" reads
  // again: a mended database then loads, a subject still missing fails the same way.
  void failedReadSaysWhyInPlaceOfTheWait_data() {
    QTest::addColumn<bool>("brokenDatabase");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a subject the library lacks") << false << "No subject 987653";
    QTest::newRow("a database that cannot be opened") << true << "unable to open database file";
  }
  void failedReadSaysWhyInPlaceOfTheWait() {
    QFETCH(bool, brokenDatabase);
    QFETCH(QString, reason);
    // Held by pointer so that the broken state can be ended in the middle of the test; in the
    // other row it stays null and the later reset does nothing.
    std::unique_ptr<test::BrokenRunDatabase> broken;
    if (brokenDatabase) broken = std::make_unique<test::BrokenRunDatabase>("preview_unreadable");
    else storeSubject("preview-3", "preview-3-a", 987653, 1, 2);
    auto result = std::make_shared<ExamResult>();
    result->reference = "preview-3";
    result->content_type = "main";
    ExamPreviewPage page(result);
    page.resize(400, 800);
    // The page has to be shown, since isVisible() on a child is false while its window is hidden.
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(!page.failureText().isEmpty(), test::kWaitMs);
    QVERIFY2(page.failureText().startsWith("This exam could not be loaded: "), qPrintable(page.failureText()));
    QVERIFY2(page.failureText().contains(reason), qPrintable(page.failureText()));
    StatusSwitch* status = page.status();
    QTRY_COMPARE_WITH_TIMEOUT(status->shown(), StatusSwitch::Shown::Failed, test::kWaitMs);
    QVERIFY(status->isVisible());
    QCOMPARE(status->failureText(), page.failureText());
    QVERIFY(status->tryAgainButton());
    // findChild also finds hidden widgets, so this asks for the waiting display to be deleted, not
    // merely covered.
    QTRY_VERIFY_WITH_TIMEOUT(!page.findChild<Loading*>(), test::kWaitMs);
    QVERIFY(!page.exam());
    if (!test::screenshotFolder().isEmpty() && brokenDatabase) {
      for (QSize size : {QSize(400, 800), QSize(700, 800), QSize(1280, 720)}) {
        page.resize(size);
        QCoreApplication::processEvents();
        test::keepShot(&page, "exam_preview_unreadable_" + test::sizeTag(size));
      }
    }
    const QString firstFailure = page.failureText();
    // The database is mended before the click, so the retry reads from a working one. The spy is
    // made after the first failure and therefore counts the retry alone.
    broken.reset();
    QSignalSpy loaded(&page, &ExamPreviewPage::loaded);
    status->tryAgainButton()->click();
    if (brokenDatabase) {
      QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, test::kWaitMs);
      QVERIFY(page.exam());
      QCOMPARE(status->shown(), StatusSwitch::Shown::Content);
      QVERIFY(page.failureText().isEmpty());
    } else {
      QTRY_COMPARE_WITH_TIMEOUT(status->shown(), StatusSwitch::Shown::Failed, test::kWaitMs);
      // A second failure must give the same text again, not one with the prefix or reason added
      // twice.
      QCOMPARE(status->failureText(), firstFailure);
      QVERIFY(status->tryAgainButton());
      QCOMPARE(loaded.size(), 0);
    }
  }

  // The result dialog over the preview follows the window when it narrows from a wide start: it
  // stood where it was, off the narrowed window, where the screen behind showed black.
  void resultDialogPaintsAfterTheWindowNarrows_data() {
    QTest::addColumn<QList<QSize>>("sizes");
    const QSize wide(1280, 720), middle(700, 800), narrow(400, 800);
    // The first size is the one the window opens with, so the first pass of the resize loop
    // changes nothing and the later ones do the narrowing.
    QTest::newRow("wide to narrow") << QList<QSize>{wide, narrow};
    QTest::newRow("wide to narrow, twice") << QList<QSize>{wide, narrow, wide, narrow};
    QTest::newRow("wide to middle") << QList<QSize>{wide, middle};
    QTest::newRow("narrow start") << QList<QSize>{narrow};
  }
  void resultDialogPaintsAfterTheWindowNarrows() {
    QFETCH(QList<QSize>, sizes);
    auto courses = FileReaderJson("main").listCourses();
    WF_FINISH(courses);
    QVERIFY(!courses.result().empty());
    // The data tag makes the reference different for each row; otherwise a later row would also
    // find the subjects stored by the earlier ones.
    const QString reference = QStringLiteral("preview-resize-%1").arg(QTest::currentDataTag());
    storeSubject(reference, reference + "-a", courses.result()[0].id, 7, 10);
    auto result = std::make_shared<ExamResult>();
    result->reference = reference;
    result->content_type = "main";
    result->num_of_courses = 1;
    QWidget root;
    root.resize(sizes.first());
    WindowMetrics::setRoot(&root);
    auto* page = new ExamPreviewPage(result, &root);
    // No layout links the page to the root, so its geometry is set by hand here and after each
    // resize.
    page->setGeometry(root.rect());
    root.show();
    QSignalSpy loaded(page, &ExamPreviewPage::loaded);
    QVERIFY(loaded.wait(test::kWaitMs));
    ShowResultDialog* dialog = nullptr;
    // The dialog may appear some time after loaded, so the lookup is repeated until it exists and
    // is visible; the assignment inside the condition keeps the pointer that was found.
    QTRY_VERIFY_WITH_TIMEOUT((dialog = root.findChild<ShowResultDialog*>()) && dialog->isVisible(), test::kWaitMs);
    for (const QSize& size : sizes) {
      root.resize(size);
      page->setGeometry(root.rect());
      // Gives the resize events and the repositioning of the dialog time to run before the next
      // size.
      QTest::qWait(50);
    }
    QPointer<ShowResultDialog> shown(dialog);
    QVERIFY(shown && shown->isVisible());
    // Built in global coordinates, the same ones a top-level dialog reports for its geometry.
    const QRect window(root.mapToGlobal(QPoint(0, 0)), root.size());
    QVERIFY2(window.contains(shown->frameGeometry()) || window.contains(shown->geometry()),
             qPrintable(QString("dialog %1,%2 %3x%4 in a %5x%6 window")
                            .arg(shown->x())
                            .arg(shown->y())
                            .arg(shown->width())
                            .arg(shown->height())
                            .arg(root.width())
                            .arg(root.height())));
    // What the screen shows over the window, not the dialog drawn once more: the dialog whole
    // inside the window's picture, as it draws itself, and not black.
    const QImage screen = test::dialogOverWindow(&root, shown);
    // Subtracting the two global origins gives the dialog's place within the window's picture: a
    // window at 100,50 and a dialog at 120,90 give 20,40.
    const QRect box(shown->mapToGlobal(QPoint(0, 0)) - root.mapToGlobal(QPoint(0, 0)), shown->size());
    QVERIFY2(screen.rect().contains(box), qPrintable(QString("the dialog shows at %1,%2 %3x%4 over a %5x%6 window")
                                                         .arg(box.x())
                                                         .arg(box.y())
                                                         .arg(box.width())
                                                         .arg(box.height())
                                                         .arg(screen.width())
                                                         .arg(screen.height())));
    // Copying an area beyond the picture would fill the outside with empty pixels, so the
    // containment check has to come first.
    const QImage there = screen.copy(box);
    const double dark = test::darkShare(there);
    QVERIFY2(dark < 0.05, qPrintable(QString("%1 % of the dialog is black on screen").arg(dark * 100, 0, 'f', 1)));
    // grab() has the dialog draw itself apart from the screen; converting to ARGB32 gives the
    // comparison a known pixel format.
    const double differing =
        test::differingShare(there, shown->grab().toImage().convertToFormat(QImage::Format_ARGB32));
    // Less than half a percent may differ, which for a dialog of 300 by 400 is under 600 of 120000
    // pixels.
    QVERIFY2(
        differing < 0.005,
        qPrintable(QString("%1 % of the dialog shows otherwise than it draws itself").arg(differing * 100, 0, 'f', 1)));
    // The overview's own text shows: "Overall Assessment" is there to be seen.
    QVERIFY(shown->overview()->isVisible());
    shown->close();
    // The root is a local widget, so the shared metrics must let go of it before it is destroyed.
    WindowMetrics::setRoot(nullptr);
  }
};

WF_REGISTER_TEST(ExamPreviewTest)
#include "exam_preview_tests.moc"
