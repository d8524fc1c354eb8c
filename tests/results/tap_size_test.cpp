// The small controls of the result screens at 400 px take a finger's tap: each takes taps over
// at least 40 x 40, and a tap in that room beside the drawn button acts as a tap on it.
#include "components/tap_target.h"
#include "database/exam_course_result_db.h"
#include "database/exam_result_db.h"
#include "fragments/exam/exam_result_overview.h"
#include "pages/results/exam_preview_page.h"
#include "pages/results/list_saved_results_page.h"
#include "result_fixture.h"
#include "settle.h"
#include "support/file_reader/file_reader_json.h"
#include "support/responsive/window_metrics.h"
#include "test_registry.h"

#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace wf;

namespace {

// A window of 400 x 800 that the layouts measure.
struct Phone {
  QWidget window;
  Phone() {
    window.resize(400, 800);
    WindowMetrics::setRoot(&window);
  }
  ~Phone() { WindowMetrics::setRoot(nullptr); }
  void show(QWidget* page) {
    page->setGeometry(QRect(QPoint(0, 0), window.size()));
    window.show();
    QCoreApplication::processEvents();
  }
};

// The widget that takes the control's taps: its tap room when it has one, else itself.
QWidget* hitArea(QWidget* control) {
  auto* room = qobject_cast<TapTarget*>(control->parentWidget());
  return room ? static_cast<QWidget*>(room) : control;
}

ExamResult storedResult(const QString& reference) {
  ExamResult r;
  r.reference = reference;
  r.duration = 60;
  r.username = "Ada Obi";
  r.mode = "exam";
  r.content_type = "main";
  r.exam_type = "normal";
  r.num_of_courses = 1;
  r.score_percent = 50;
  r.created_at = "2026-12-01 10:00:00";
  return r;
}

}  // namespace

class TapSizeTest : public QObject {
  Q_OBJECT
 private slots:
  void smallControlsTakeAFingersTap_data() {
    QTest::addColumn<QString>("screen");
    QTest::newRow("result overview: Details") << "overview";
    QTest::newRow("exam preview: View Details") << "preview";
    QTest::newRow("saved results: the row's menu") << "saved";
  }
  void smallControlsTakeAFingersTap() {
    QFETCH(QString, screen);
    Phone phone;
    QList<QWidget*> controls;
    int details = 0;
    if (screen == "overview") {
      auto exam = test::scoredExam({{"ENGLISH", "English", 5, 10}, {"PHYSICS", "Physics", 3, 10}});
      auto* page = new ExamResultOverview(exam, {.onDetails = [&details](const ExamCoursePtr&) { ++details; }},
                                          &phone.window);
      phone.show(page);
      for (auto* b : page->findChildren<QPushButton*>("Details")) controls << b;
    } else if (screen == "preview") {
      auto courses = FileReaderJson("main").listCourses();
      WF_FINISH(courses);
      const QString reference = QStringLiteral("tap-size-preview");
      ExamCourseResult r;
      r.title = "x";
      r.course_id = courses.result().front().id;
      r.score = 5;
      r.num_of_questions = 40;
      r.attempted = 40;
      r.exam_reference = reference;
      r.reference = reference + "0";
      WF_FINISH(ExamCourseResultDb().create(r));
      auto result = std::make_shared<ExamResult>(storedResult(reference));
      auto* page = new ExamPreviewPage(result, &phone.window);
      QSignalSpy loaded(page, &ExamPreviewPage::loaded);
      phone.show(page);
      QVERIFY(!loaded.isEmpty() || loaded.wait(30000));
      QCoreApplication::processEvents();
      for (auto* b : page->findChildren<QPushButton*>("ViewDetails")) controls << b;
    } else {
      WF_FINISH(ExamResultDb().createExamResultAndChildren(storedResult("tap-size-saved")));
      auto* page = new ListSavedResultsPage(&phone.window);
      QSignalSpy loaded(page, &ListSavedResultsPage::loaded);
      phone.show(page);
      QVERIFY(!loaded.isEmpty() || loaded.wait(20000));
      QCoreApplication::processEvents();
      for (auto* b : page->findChildren<QToolButton*>("SavedResultMenu")) controls << b;
    }
    QVERIFY(!controls.isEmpty());
    for (QWidget* control : controls) {
      QWidget* area = hitArea(control);
      QVERIFY(area->isVisible());
      QVERIFY2(area->width() >= TapTarget::kMinSide && area->height() >= TapTarget::kMinSide,
               qPrintable(QString("%1 x %2").arg(area->width()).arg(area->height())));
    }
    if (screen == "overview") {
      // A tap just above the drawn button, inside its room, opens the subject's details.
      QWidget* area = hitArea(controls.first());
      QVERIFY(area != controls.first());
      const QPoint above(area->width() / 2, 1);
      QVERIFY(!controls.first()->geometry().contains(above));
      QTest::mouseClick(area, Qt::LeftButton, {}, above);
      QCOMPARE(details, 1);
    }
  }
};

WF_REGISTER_TEST(TapSizeTest)
#include "tap_size_test.moc"
