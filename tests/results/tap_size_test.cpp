// The small controls of the result screens at 400 px take a finger's tap: each takes taps over
// at least 40 x 40, and a tap in that room beside the drawn button acts as a tap on it.
#include "components/tap_target.h"
#include "database/exam_course_result_db.h"
#include "database/exam_result_db.h"
#include "focus_ring_check.h"
#include "fragments/exam/exam_result_overview.h"
#include "pages/results/exam_preview_page.h"
#include "pages/results/list_saved_results_page.h"
#include "result_fixture.h"
#include "settle.h"
#include "support/printer_support/print_preview_dialogue.h"
#include "support/file_reader/file_reader_json.h"
#include "support/responsive/platform_list.h"
#include "support/responsive/window_metrics.h"
#include "test_registry.h"

#include <QDialog>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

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

// The library's first subject, stored as the one subject result of the saved result `reference`.
void storePreviewSubject(const QString& reference) {
  auto courses = FileReaderJson("main").listCourses();
  WF_FINISH(courses);
  WF_FINISH(ExamCourseResultDb().create(test::subjectResult({.examReference = reference,
                                                             .reference = reference + "0",
                                                             .courseId = courses.result().front().id,
                                                             .questions = 40,
                                                             .score = 5})));
}

// A saved result of one subject at half marks.
ExamResult storedResult(const QString& reference) {
  return test::savedResult({.reference = reference, .courses = 1, .percent = 50});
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
      auto* page =
          new ExamResultOverview(exam, {.onDetails = [&details](const ExamCoursePtr&) { ++details; }}, &phone.window);
      phone.show(page);
      for (auto* b : page->findChildren<QPushButton*>("Details")) controls << b;
    } else if (screen == "preview") {
      const QString reference = QStringLiteral("tap-size-preview");
      storePreviewSubject(reference);
      auto result = std::make_shared<ExamResult>(storedResult(reference));
      auto* page = new ExamPreviewPage(result, &phone.window);
      QSignalSpy loaded(page, &ExamPreviewPage::loaded);
      phone.show(page);
      QVERIFY(!loaded.isEmpty() || loaded.wait(test::kWaitMs));
      QCoreApplication::processEvents();
      for (auto* b : page->findChildren<QPushButton*>("ViewDetails")) controls << b;
    } else {
      WF_FINISH(ExamResultDb().createExamResultAndChildren(storedResult("tap-size-saved")));
      auto* page = new ListSavedResultsPage(&phone.window);
      QSignalSpy loaded(page, &ListSavedResultsPage::loaded);
      phone.show(page);
      QVERIFY(!loaded.isEmpty() || loaded.wait(test::kWaitMs));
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

  // Every stop of Tab on the result screens shows the ring: the overview's Details, the
  // preview's View Details and "show the result again", a saved result's row and its menu,
  // and the print preview's Print.
  void keyboardFocusShowsOnTheResultScreens_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("control");
    QTest::newRow("result overview: Details") << "overview"
                                              << "Details";
    QTest::newRow("exam preview: View Details") << "preview"
                                                << "ViewDetails";
    QTest::newRow("exam preview: show the result again") << "preview"
                                                         << "ShowResultAgain";
    QTest::newRow("saved results: the row") << "saved"
                                            << "OpenSavedResult";
    QTest::newRow("saved results: the row's menu") << "saved"
                                                   << "SavedResultMenu";
    QTest::newRow("print preview: Print") << "print"
                                          << "Print";
  }
  void keyboardFocusShowsOnTheResultScreens() {
    QFETCH(QString, screen);
    QFETCH(QString, control);
    Phone phone;
    QWidget* page = nullptr;
    std::unique_ptr<PrintPreviewDialogue> preview;
    if (screen == "overview") {
      page = new ExamResultOverview(test::scoredExam({{"ENGLISH", "English", 5, 10}, {"PHYSICS", "Physics", 3, 10}}),
                                    {.onDetails = [](const ExamCoursePtr&) {}}, &phone.window);
      phone.show(page);
    } else if (screen == "preview") {
      const QString reference = QStringLiteral("focus-preview");
      storePreviewSubject(reference);
      auto* previewPage = new ExamPreviewPage(std::make_shared<ExamResult>(storedResult(reference)), &phone.window);
      QSignalSpy loaded(previewPage, &ExamPreviewPage::loaded);
      phone.show(previewPage);
      QVERIFY(!loaded.isEmpty() || loaded.wait(test::kWaitMs));
      QCoreApplication::processEvents();
      // The result opens over the preview by itself; the preview's own controls are behind it.
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
      page = previewPage;
    } else if (screen == "saved") {
      WF_FINISH(ExamResultDb().createExamResultAndChildren(storedResult("focus-saved")));
      auto* saved = new ListSavedResultsPage(&phone.window);
      QSignalSpy loaded(saved, &ListSavedResultsPage::loaded);
      phone.show(saved);
      QVERIFY(!loaded.isEmpty() || loaded.wait(test::kWaitMs));
      page = saved;
    } else {
      preview = std::make_unique<PrintPreviewDialogue>(test::scoredExam({{"ENGLISH", "English", 5, 10}}));
      preview->show();
      page = preview.get();
    }
    // Every row built now: rows built while Tab goes round would change its stops.
    for (LazyItemView* view : page->findChildren<LazyItemView*>()) view->buildAll();
    QCoreApplication::processEvents();
    QWidget* window = page->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(test::unringedTabStops(window), QStringList());
    QWidget* shown = page->findChild<QWidget*>(control);
    QVERIFY(shown);
    const QString fault = test::focusRingFault(shown);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }
};

WF_REGISTER_TEST(TapSizeTest)
#include "tap_size_test.moc"
