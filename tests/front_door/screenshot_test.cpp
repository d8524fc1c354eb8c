// Pictures of the splash, the user details form in both modes, the subject dialog and the
// profile tab for looking at; runs only when WF_SCREENSHOT_DIR names a folder.
#include "dialogs/user_subjects/select_user_subjects_dialog.h"
#include "fragments/profile/user_profile_fragment.h"
#include "front_door_fixture.h"
#include "screenshots.h"
#include "models/ordered_map.h"
#include "pages/splash/splash_screen_page.h"
#include "components/outlined_text_field.h"
#include "pages/user_details/user_details_page.h"
#include "support/route/app_start.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace wf;
using namespace wf::test;

class FrontDoorScreenshots : public QObject {
  Q_OBJECT
  std::unique_ptr<FakeWebService> service_;
  static User profileUser() {
    User u = sampleUser();
    OrderedMap<QString, QString> subjects;
    subjects.put("1", "ENG");
    subjects.put("3", "MTH");
    u.subjects = subjects;
    return u;
  }
 private slots:
  void initTestCase() {
    if (screenshotFolder().isEmpty()) return;
    AppStart::applyTheme();  // the program's own fonts and colours, as a candidate sees them
    service_ = std::make_unique<FakeWebService>();
  }
  void init() { freshRun("shots"); }
  void pages_data() { addSizeRows(); }
  void pages() {
    WF_NEEDS_SCREENSHOT_FOLDER();
    QFETCH(QSize, size);
    const QString tag = sizeTag(size);
    ManualTimers timers;
    RouteRecorder routes;
    Root root(size);

    root.nav->push(new SplashScreenPage);
    QTest::qWait(100);
    keepShot(root.nav.get(), "splash_" + tag);

    // As the splash opens it: in its place.
    auto* fresh = new UserDetailsPage(std::nullopt);
    root.nav->pushReplacement(fresh);
    QTest::qWait(100);
    keepShot(root.nav.get(), "details_new_" + tag);
    auto* scroll = fresh->findChild<QScrollArea*>("UserDetailsForm");
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QTest::qWait(50);
    keepShot(root.nav.get(), "details_new_end_" + tag);

    // As a keyboard user goes through it: focused, then filled, then on "Submit".
    root.nav->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root.nav.get()));
    fresh->skipButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fresh->skipButton(), Qt::Key_Tab);
    QTest::qWait(50);
    keepShot(root.nav.get(), "details_focused_" + tag);
    for (const char* text : {"Tunde Bakare", "tunde", "08031234567", "tunde.bakare@example.com"}) {
      QTest::keyClicks(QApplication::focusWidget(), text);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QTest::qWait(50);
    keepShot(root.nav.get(), "details_dropdown_focus_" + tag);  // Tab from the e-mail: the country list
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);  // back to the e-mail
    QTest::qWait(50);
    keepShot(root.nav.get(), "details_filled_" + tag);
    fresh->findChild<QWidget*>("ReferrerField")->findChild<QLineEdit*>()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), "08039876543");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(50);
    keepShot(root.nav.get(), "details_filled_end_" + tag);

    // "Submit" on an empty form, then a name typed: its message has gone, the others stay.
    auto* checked = new UserDetailsPage(std::nullopt);
    root.nav->push(checked);
    QTest::qWait(50);
    checked->submit();
    checked->nameField()->editor()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(checked->nameField()->editor(), "Tunde");
    QTest::qWait(50);
    keepShot(root.nav.get(), "details_errors_" + tag);
    root.nav->pop();
    QTest::qWait(50);

    AppGlobalProvider::instance().init(profileUser());
    auto* profile = new UserProfileFragment;
    root.nav->push(profile);
    QTest::qWait(100);
    keepShot(root.nav.get(), "profile_" + tag);

    auto* edit = new UserDetailsPage(profileUser());
    root.nav->push(edit);
    QTest::qWait(100);
    keepShot(root.nav.get(), "details_edit_" + tag);

    auto* dialog = SelectUserSubjectsDialog::show(*profileUser().subjects, {}, root.nav.get());
    QTRY_VERIFY_WITH_TIMEOUT(dialog->courses().has_value(), kWaitMs);
    QTest::qWait(100);
    keepShot(dialog, "subjects_dialog_" + tag);
    dialog->reject();
  }
};

WF_REGISTER_TEST(FrontDoorScreenshots)
#include "screenshot_test.moc"
