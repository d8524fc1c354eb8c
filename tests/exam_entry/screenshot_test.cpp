// Pictures of the pages and the dialog for looking at; runs only when WF_SCREENSHOT_DIR names
// a folder.
#include "components/outlined_dropdown_button.h"
#include "dialogs/pending_exam/notify_pending_exam_dialog.h"
#include "exam_entry_fixture.h"
#include "pages/prepare_exam/prepare_exam_page.h"
#include "pages/select_exam_course/select_exam_course_page.h"
#include "screenshots.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

using namespace wf;
using namespace wf::test;

// Follows one visit from the subject choice to the preparation and the pending exam dialog, and
// saves a picture at each stop. No picture is compared with a stored one; the fixed waits give the
// widgets time to paint.
class ExamEntryScreenshots : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // Without a folder the preferences are not opened, as no page will be shown.
    if (!screenshotFolder().isEmpty()) openPrefs();
  }
  void pages_data() { addSizeRows({QSize(1280, 720), QSize(400, 800)}); }
  void pages() {
    WF_NEEDS_SCREENSHOT_FOLDER();
    QFETCH(QSize, size);
    const QString tag = sizeTag(size);
    RouteRecorder routes;
    Root root(size);
    auto* page = new SelectExamCoursePage("main");
    root.nav->push(page);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kWaitMs);
    QTest::qWait(100);
    page->onCourseSelected(
        *std::find_if(page->courses()->begin(), page->courses()->end(), [](const Course& c) { return c.id == 3; }));
    QTest::qWait(100);
    keepShot(root.nav.get(), "select_" + tag);
    // The session drop-down's popup, open over the page.
    if (auto* session = root.nav->findChild<OutlinedDropdownButton*>("SessionDropdown")) {
      QComboBox* combo = session->comboBox();
      combo->showPopup();
      QTRY_VERIFY_WITH_TIMEOUT(combo->view()->isVisible(), kWaitMs);
      QTest::qWait(50);
      // The popup is a top-level window of its own, so a picture of the navigator would not
      // contain it.
      keepShot(combo->view()->window(), "session_popup_" + tag);
      combo->hidePopup();
    }
    page->startExam();
    QVERIFY(routes.prepared);
    RouteGenerator::clearPagesForTests();
    // The recorder has only caught the prepared dto, so the real page is built from it here and
    // pushed by hand.
    root.nav->push(new PrepareExamPage(routes.prepared));
    QTest::qWait(100);
    keepShot(root.nav.get(), "prepare_" + tag);
    auto* dialog = NotifyPendingExamDialog::show(root.nav.get());
    QTest::qWait(100);
    keepShot(dialog, "pending_" + tag);
    dialog->close();
  }
};

WF_REGISTER_TEST(ExamEntryScreenshots)
#include "screenshot_test.moc"
