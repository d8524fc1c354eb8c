// Pictures of the pages and the dialog for looking at; runs only when WF_SCREENSHOT_DIR names
// a folder.
#include "components/outlined_dropdown_button.h"
#include "dialogs/pending_exam/notify_pending_exam_dialog.h"
#include "exam_entry_fixture.h"
#include "pages/prepare_exam/prepare_exam_page.h"
#include "pages/select_exam_course/select_exam_course_page.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QTest>

using namespace wf;
using namespace wf::test;

class ExamEntryScreenshots : public QObject {
  Q_OBJECT
  QString dir_;
  void save(QWidget* w, const QString& name) {
    const QString path = dir_ + "/" + name + ".png";
    QVERIFY(w->grab().save(path));
  }
 private slots:
  // The skip stays inside the test function: a skip in initTestCase leaks into the next test
  // class of this program, which then runs none of its tests.
  void initTestCase() {
    dir_ = qEnvironmentVariable("WF_SCREENSHOT_DIR");
    if (dir_.isEmpty()) return;
    QDir().mkpath(dir_);
    openPrefs();
  }
  void pages_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("400x800") << QSize(400, 800);
  }
  void pages() {
    if (dir_.isEmpty()) QSKIP("WF_SCREENSHOT_DIR not set");
    QFETCH(QSize, size);
    const QString tag = QString("%1x%2").arg(size.width()).arg(size.height());
    RouteRecorder routes;
    Root root(size);
    auto* page = new SelectExamCoursePage("main");
    root.nav->push(page);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kWaitMs);
    QTest::qWait(100);
    page->onCourseSelected(*std::find_if(page->courses()->begin(), page->courses()->end(),
                                         [](const Course& c) { return c.id == 3; }));
    QTest::qWait(100);
    save(root.nav.get(), "select_" + tag);
    // The session drop-down's popup, open over the page.
    if (auto* session = root.nav->findChild<OutlinedDropdownButton*>("SessionDropdown")) {
      QComboBox* combo = session->comboBox();
      combo->showPopup();
      QTRY_VERIFY_WITH_TIMEOUT(combo->view()->isVisible(), kWaitMs);
      QTest::qWait(50);
      save(combo->view()->window(), "session_popup_" + tag);
      combo->hidePopup();
    }
    page->startExam();
    QVERIFY(routes.prepared);
    RouteGenerator::clearPagesForTests();
    root.nav->push(new PrepareExamPage(routes.prepared));
    QTest::qWait(100);
    save(root.nav.get(), "prepare_" + tag);
    auto* dialog = NotifyPendingExamDialog::show(root.nav.get());
    QTest::qWait(100);
    save(dialog, "pending_" + tag);
    dialog->close();
  }
};

WF_REGISTER_TEST(ExamEntryScreenshots)
#include "screenshot_test.moc"
