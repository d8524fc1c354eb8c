// Screenshots of the exam page in each mode at a desktop and a phone size, and of the result
// dialog, written under the test binary folder for a look.
#include "exam_ui_fixture.h"
#include "passage_roads_fixture.h"
#include "screenshots.h"
#include "test_registry.h"

#include "dialogs/exam/show_result_dialog.h"
#include "pages/exam/exam_page.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace wf;
using namespace wf::test;

namespace {

// The window once what it draws has stopped changing: the passage pane takes its room over
// a few turns after the first layout, and a shot taken before shows the options under the
// buttons.
QImage settledShot(QWidget* window) {
  QImage last = window->grab().toImage();
  QDeadlineTimer deadline(kWaitMs);
  while (!deadline.hasExpired()) {
    QTest::qWait(60);
    QImage now = window->grab().toImage();
    if (now == last) return now;
    last = std::move(now);
  }
  return last;
}

}  // namespace

class ExamScreenshotTest : public QObject {
  Q_OBJECT
  // Taken at every run and checked: kept in the folder WF_SCREENSHOT_DIR names, else under the
  // build folder.
  static QString folder() {
    if (const QString named = screenshotFolder(); !named.isEmpty()) return named;
    const QString dir =
        qEnvironmentVariable("WF_TEST_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots/exam_ui");
    QDir().mkpath(dir);
    return dir;
  }

 private slots:
  void init() { openPrefs(); }

  void page_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QSize>("size");
    // "english": the first English question, with two instructions and the passage.
    for (const char* mode : {"exam", "study", "review", "english"}) {
      QTest::addRow("%s_1280x720", mode) << QString::fromLatin1(mode) << QSize(1280, 720);
      QTest::addRow("%s_700x800", mode) << QString::fromLatin1(mode) << QSize(700, 800);
      QTest::addRow("%s_400x800", mode) << QString::fromLatin1(mode) << QSize(400, 800);
    }
  }
  void page() {
    QFETCH(QString, mode);
    QFETCH(QSize, size);
    const bool review = mode == QLatin1String("review");
    const bool english = mode == QLatin1String("english");
    auto exam = sampleExam(review || english ? QStringLiteral("exam") : mode);
    Host host(size);
    auto* page = new ExamPage(exam, host.window.get());
    page->setGeometry(QRect(QPoint(0, 0), size));
    page->show();
    page->selectSubject(english ? 0 : 1);
    if (!english) {
      QTest::keyClick(page, Qt::Key_N);
      page->coursePage()->answer(QStringLiteral("B"));
    }
    if (review) {
      page->submitNow();
      if (page->resultDialog()) page->resultDialog()->close();
    }
    const QImage shot = settledShot(host.window.get());
    QCOMPARE(shot.size(), size);
    QVERIFY(shot.save(folder() + QStringLiteral("/exam_page_%1_%2.png").arg(mode, sizeTag(size))));
    delete page;
  }

  // English question 2 ("Why did the older women...") with its instructions and passage, read
  // again from a stored record: resumed from the saved exam, and in the review of its result.
  void storedEnglishQuestion_data() {
    QTest::addColumn<QString>("road");
    QTest::addColumn<QSize>("size");
    for (const char* road : {"resumed", "reviewed"})
      for (QSize size : {QSize(1280, 720), QSize(700, 800), QSize(400, 800)})
        QTest::addRow("%s_%dx%d", road, size.width(), size.height()) << QString::fromLatin1(road) << size;
  }
  void storedEnglishQuestion() {
    QFETCH(QString, road);
    QFETCH(QSize, size);
    PrefsHandler::removeExam();
    auto fresh = freshEnglishExam();
    Host host(size);
    std::unique_ptr<QWidget> page;
    if (road == QLatin1String("resumed")) {
      PrefsHandler::saveExamJson(fresh->cloneForSave().toJson());
      auto exam = resumeStored();
      QVERIFY(exam);
      auto* examPage = new ExamPage(exam, host.window.get());
      page.reset(examPage);
      examPage->setGeometry(QRect(QPoint(0, 0), size));
      examPage->show();
      QVERIFY(showQuestion(examPage, 0, kOlderWomen));
    } else {
      ExamCourse& english = *fresh->exam_courses[0];
      english.questionAttemptHandler.setAttempt((*english.questions)[size_t(indexOfQuestion(english, kOlderWomen))],
                                                QStringLiteral("B"));
      fresh->calculate();
      auto result = std::make_shared<ExamResult>(*fresh->examResult);
      auto subject = std::make_shared<ExamCourseResult>(result->examCourseResults[0]);
      auto* preview = new ExamCoursePreviewPage(result, subject, host.window.get());
      page.reset(preview);
      preview->setGeometry(QRect(QPoint(0, 0), size));
      preview->QWidget::show();
      QTRY_VERIFY_WITH_TIMEOUT(preview->fragment(), kWaitMs);
      QCoreApplication::processEvents();
      QWidget* card = previewCard(*preview, *subject, kOlderWomen);
      QVERIFY(card);
      auto* scroll = preview->findChild<QScrollArea*>();
      QVERIFY(scroll);
      scroll->verticalScrollBar()->setValue(card->mapTo(scroll->widget(), QPoint(0, 0)).y());
    }
    const QImage shot = settledShot(host.window.get());
    QCOMPARE(shot.size(), size);
    QVERIFY(shot.save(folder() + QStringLiteral("/stored_english_%1_%2.png").arg(road, sizeTag(size))));
    PrefsHandler::removeExam();
  }

  // The calculator sheet over the exam page, and the result dialog over a phone-sized window.
  void overlays_data() { addSizeRows(); }
  void overlays() {
    QFETCH(QSize, size);
    const QString suffix = sizeTag(size) + QStringLiteral(".png");
    auto exam = sampleExam();
    Host host(size);
    auto* page = new ExamPage(exam, host.window.get());
    page->setGeometry(QRect(QPoint(0, 0), size));
    page->show();
    page->openCalculator();
    QCoreApplication::processEvents();
    QVERIFY(host.window->grab().save(folder() + QStringLiteral("/calculator_") + suffix));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    page->submitNow();
    QTRY_VERIFY_WITH_TIMEOUT(page->resultDialog() && page->resultDialog()->isVisible(), kWaitMs);
    QCoreApplication::processEvents();
    QVERIFY(page->resultDialog()->grab().save(folder() + QStringLiteral("/result_dialog_") + suffix));
    page->resultDialog()->close();
    delete page;
  }

  void resultDialog() {
    auto exam = sampleExam();
    for (const auto& course : exam->exam_courses) {
      int n = 0;
      for (const Question& q : *course->questions)
        if (n++ % 2 == 0) course->questionAttemptHandler.setAttempt(q, q.answer);
    }
    exam->calculate();
    ShowResultDialog dialog(exam);
    dialog.resize(420, 520);
    dialog.QDialog::show();
    QCoreApplication::processEvents();
    QVERIFY(dialog.grab().save(folder() + QStringLiteral("/result_dialog.png")));
  }
};

WF_REGISTER_TEST(ExamScreenshotTest)
#include "exam_screenshot_test.moc"
