// The user details page in both modes: its form and checks, "Submit" and "Skip", the subject
// box and dialog, and that nothing outside the page changes before "Submit".
#include "actions/network/register_user_details.h"
#include "components/brand_buttons.h"
#include "components/outlined_dropdown_button.h"
#include "components/outlined_text_field.h"
#include "dialogs/user_subjects/select_user_subjects_dialog.h"
#include "fragments/profile/user_profile_fragment.h"
#include "file_size_limit.h"
#include "focus_ring_check.h"
#include "front_door_fixture.h"
#include "messages.h"
#include "layout/custom_app_bar.h"
#include "layout/platform_layout.h"
#include "pages/splash/front_door_routes.h"
#include "pages/user_details/user_details_page.h"
#include "support/user_details/user_drafts.h"
#include "pages/user_details/user_subjects_box.h"
#include "support/user_details/user_choices.h"
#include "util/core/asset_bundle.h"
#include "util/core/log.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDeadlineTimer>
#include <QDir>
#include <QLayout>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QWheelEvent>

using namespace wf;
using namespace wf::test;

namespace {

// Drives the user details page with key and mouse events against a fake web service, then checks
// what is stored, who the current user is, which routes opened and which requests went out. A
// typical test pushes the page onto its own Root, fills it through typeInto and choose, clicks a
// button and compares the results. PrefsHandler, AppGlobalProvider and the service are shared by
// the tests, so init starts a fresh run each time and cleanup waits for a running registration.
// The edit mode tests use the real route table and clear it again when done.
void typeInto(OutlinedTextField* field, const QString& text) {
  QWidget* editor = field->editor();
  editor->setFocus();
  // Only the cast that fits the editor gives a pointer, so one clear runs. Without it the keys
  // would be added to what is there, such as the name in edit mode. An empty text leaves the field
  // cleared, as no key is sent.
  if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) plain->clear();
  if (auto* line = qobject_cast<QLineEdit*>(editor)) line->clear();
  QTest::keyClicks(editor, text);
}

// Picks an entry by the label it shows, so callers pass "Tutorial-center" and not the stored
// "tutorial-center".
void choose(OutlinedDropdownButton* drop, const QString& shown) {
  QComboBox* combo = drop->comboBox();
  const int index = combo->findText(shown);
  // A failed check returns from this helper only: the test is marked as failed, but its next lines
  // still run.
  QVERIFY2(index >= 0, qPrintable("no entry " + shown));
  combo->setCurrentIndex(index);
  // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is sent
  // by hand to reach code that listens for a user's choice.
  emit combo->activated(index);
}

// The dialog that "Edit" of the subject box opened, or nullptr once the wait runs out.
SelectUserSubjectsDialog* openSubjectDialog(UserDetailsPage* page) {
  QTest::mouseClick(page->subjectsBox()->editButton(), Qt::LeftButton);
  QDeadlineTimer deadline(kWaitMs);
  while (!deadline.hasExpired()) {
    // The search starts at the window, because the dialog need not be a child of the page. The
    // visibility check passes over a dialog that was closed earlier but still exists.
    for (auto* d : page->window()->findChildren<SelectUserSubjectsDialog*>())
      if (d->isVisible()) return d;
    // Waiting this way keeps the event loop running, which the dialog may need in order to appear;
    // a plain sleep would block it.
    QTest::qWait(10);
  }
  return nullptr;
}

// The whole stored user as one text, so that a single comparison notices a change in any field.
// With no user stored it is a null string.
QString storedJson() {
  const auto user = PrefsHandler::getUser();
  return user ? QString::fromStdString(user->toJson().dump()) : QString();
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name without that ending, while init and cleanup run around every test and every
// row.
class UserDetailsTest : public QObject {
  Q_OBJECT
  // A fixed wait: a request that must not be sent has gone out by then.
  static constexpr int kUnsentMs = 100;
  // One service serves the whole class, so its request list would grow from test to test if init
  // did not empty it. The checks on the number of requests rely on that.
  std::unique_ptr<FakeWebService> service_;
 private slots:
  void initTestCase() { service_ = std::make_unique<FakeWebService>(); }
  void cleanupTestCase() { service_.reset(); }
  void init() {
    freshRun("details");
    service_->clearRequests();
  }
  void cleanup() {
    // Let a registration still in flight finish before the next test.
    QTRY_VERIFY_WITH_TIMEOUT(!RegisterUserDetails::isInFlight(), kWaitMs);
  }

  // Passing std::nullopt puts the page in its mode for a new user. The text fields start empty,
  // but the three drop-downs already hold a value, so a user who leaves them alone still submits a
  // country, a gender and a type.
  void newUserFormStartsBlank() {
    RouteRecorder routes;
    Root root(QSize(1280, 720));
    auto* page = new UserDetailsPage(std::nullopt);
    root.nav->push(page);
    QVERIFY(page->isNew());
    QVERIFY(page->skipButton() && page->skipButton()->isVisible());
    QCOMPARE(page->nameField()->text(), QString());
    QCOMPARE(page->usernameField()->text(), QString());
    QCOMPARE(page->phoneField()->text(), QString());
    QCOMPARE(page->countryField()->comboBox()->currentText(), QString("Nigeria"));
    QCOMPARE(page->genderField()->comboBox()->currentText(), QString("Male"));
    QCOMPARE(page->typeField()->comboBox()->currentText(), QString("Student"));
    QCOMPARE(page->countryField()->comboBox()->count(), 241);
    auto* frame = page->findChild<PlatformLayout*>();
    QVERIFY(frame->isDesktopForm());
    QVERIFY(!frame->appBar()->isBackShown());
    QVERIFY(page->findChild<QWidget*>("UserDetailsSidePanel")->isVisible());
  }

  // The label and the stored value differ in case for the user's type: choosing "Tutorial-center"
  // must put "tutorial-center" into the draft. The order of the entries is checked too, since the
  // first one is what a new form shows.
  void choicesShowCapitalisedAndStoreAsWritten() {
    QCOMPARE(UserChoices::countries().size(), 241);
    QCOMPARE(UserChoices::countries().first(), QString("Nigeria"));
    QCOMPARE(UserChoices::countries().last(), QString("Zimbabwe"));
    QVERIFY(UserChoices::countries().contains("Sqo Tome and Principe"));
    QVERIFY(UserChoices::countries().contains("Cote d'Ivoire"));
    RouteRecorder routes;
    Root root(QSize(400, 800));
    auto* page = new UserDetailsPage(std::nullopt);
    root.nav->push(page);
    QStringList shown;
    for (int i = 0; i < page->typeField()->comboBox()->count(); ++i)
      shown << page->typeField()->comboBox()->itemText(i);
    QCOMPARE(shown, (QStringList{"Student", "School", "Cybercafe-owner", "Parent", "Tutorial-center", "Reseller",
                                 "Agent", "Partner", "Others"}));
    choose(page->typeField(), "Tutorial-center");
    QCOMPARE(page->draft().type, QString("tutorial-center"));
  }

  // The expected messages stand in the order name, username, phone, and an empty string means that
  // the field must show no error. The last row leaves two fields empty, so checking must go on
  // after the first fault it finds.
  void checksTheRequiredFields_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no name") << ""
                             << "ada"
                             << "0803" << QStringList{"Please enter your name", "", ""};
    QTest::newRow("no username") << "Ada"
                                 << ""
                                 << "0803" << QStringList{"", "Please enter a username", ""};
    QTest::newRow("no phone") << "Ada"
                              << "ada"
                              << "" << QStringList{"", "", "Please enter your phone number"};
    QTest::newRow("no name, no username")
        << ""
        << ""
        << "0803" << QStringList{"Please enter your name", "Please enter a username", ""};
  }
  void checksTheRequiredFields() {
    QFETCH(QString, name);
    QFETCH(QString, username);
    QFETCH(QString, phone);
    QFETCH(QStringList, messages);
    LogCapture log;
    RouteRecorder routes;
    Root root(QSize(400, 800));
    auto* page = new UserDetailsPage(std::nullopt);
    root.nav->push(page);
    typeInto(page->nameField(), name);
    typeInto(page->usernameField(), username);
    typeInto(page->phoneField(), phone);
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    QCOMPARE((QStringList{page->nameField()->errorText(), page->usernameField()->errorText(),
                          page->phoneField()->errorText()}),
             messages);
    // The snack bar's text is read from the log, which is why LogCapture is set up before the
    // click.
    QVERIFY(log.contains("SnackBar Message: Error: check that all fields are entered correctly"));
    // From here on the checks cover everything a successful submit would do: store the user, set
    // the current user, open a route, leave the page and call the service.
    QVERIFY(!PrefsHandler::getUser());
    QVERIFY(!AppGlobalProvider::instance().user());
    QVERIFY(routes.opened.empty());
    QCOMPARE(root.nav->currentPage(), page);
    QVERIFY(service_->requests().empty());
  }

  void submitKeepsTheUserAndOpensHome() {
    RouteRecorder routes;
    Root root(QSize(700, 800));
    auto* page = new UserDetailsPage(std::nullopt);
    root.nav->push(page);
    typeInto(page->nameField(), "Ada Obi");
    typeInto(page->usernameField(), "ada");
    typeInto(page->phoneField(), "08031234567");
    choose(page->countryField(), "Ghana");
    choose(page->genderField(), "Female");
    // The user is stored before the screens hear of it.
    QStringList storedWhenNotified;
    // Serves as the context of the connection. It is declared after the list, so it is destroyed
    // first and the connection ends before the list that the lambda writes to is gone.
    QObject listening;
    QObject::connect(&AppGlobalProvider::instance(), &AppGlobalProvider::changed, &listening, [&] {
      storedWhenNotified << (PrefsHandler::getUser() ? PrefsHandler::getUser()->name : QString("none"));
    });
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    // One entry proves two things: the signal came exactly once, and the user was already in the
    // store by then. Notifying first would give "none" here.
    QCOMPARE(storedWhenNotified, QStringList{"Ada Obi"});

    const auto stored = PrefsHandler::getUser();
    QVERIFY(stored);
    QCOMPARE(stored->name, QString("Ada Obi"));
    QCOMPARE(stored->phone, QString("08031234567"));
    QCOMPARE(stored->country, QString("Ghana"));
    QCOMPARE(stored->gender, QString("female"));
    // An empty e-mail and referrer are stored as "".
    const Json json = stored->toJson();
    // Comparing the dumped JSON tells an empty string, dumped as two quote marks, from a missing
    // value, which would be dumped as null.
    QCOMPARE(QString::fromStdString(json["email"].dump()), QString("\"\""));
    QCOMPARE(QString::fromStdString(json["referrer"].dump()), QString("\"\""));
    QCOMPARE(AppGlobalProvider::instance().user()->name, QString("Ada Obi"));
    QCOMPARE(routes.names(), QStringList{"/home"});
    // A depth of 1 with the home page on top means that home took the place of the details page.
    // Had it been pushed above, the depth would be 2 and going back would return to the form.
    QCOMPARE(root.nav->depth(), 1);
    QCOMPARE(root.topName(), QString("FakeHomePage"));
    // And registered once with the service.
    QTRY_VERIFY_WITH_TIMEOUT(PrefsHandler::getUser()->id == 57, kWaitMs);
    QCOMPARE(service_->requests().size(), size_t(1));
  }

  // "Skip" ignores the form: the name typed here must not show up in the stored user, who gets
  // made-up details instead.
  void skipKeepsAnAnonymousUser() {
    RouteRecorder routes;
    Root root(QSize(400, 800));
    auto* page = new UserDetailsPage(std::nullopt);
    root.nav->push(page);
    typeInto(page->nameField(), "Typed Name");
    QTest::mouseClick(page->skipButton(), Qt::LeftButton);
    // Reads the stored JSON itself and not PrefsHandler's User, because the reader fills in a
    // gender and would hide the null that is checked below.
    const Json json = storedUserJson();
    QVERIFY(json.is_object());
    QCOMPARE(QString::fromStdString(json["name"].get<std::string>()), QString("Annonymous User"));
    QCOMPARE(QString::fromStdString(json["username"].get<std::string>()), QString("user"));
    // The phone number and the e-mail differ between users, so only their shape is checked: a 0
    // and ten more digits for the phone, ten digits before the @ for the e-mail.
    QVERIFY(
        QRegularExpression("^0\\d{10}$").match(QString::fromStdString(json["phone"].get<std::string>())).hasMatch());
    QVERIFY(QRegularExpression("^\\d{10}@").match(QString::fromStdString(json["email"].get<std::string>())).hasMatch());
    QVERIFY(json["gender"].is_null());
    QCOMPARE(QString::fromStdString(json["country"].get<std::string>()), QString("Nigeria"));
    QCOMPARE(QString::fromStdString(json["type"].get<std::string>()), QString("student"));
    QVERIFY(json["subjects"].is_null());
    QCOMPARE(AppGlobalProvider::instance().user()->name, QString("Annonymous User"));
    QCOMPARE(routes.names(), QStringList{"/home"});
    QCOMPARE(root.nav->depth(), 1);
    QCOMPARE(root.topName(), QString("FakeHomePage"));
    // The registration must be over before nextRun, or it could end in the middle of the simulated
    // restart.
    QTRY_VERIFY_WITH_TIMEOUT(!RegisterUserDetails::isInFlight(), kWaitMs);
    // The reader gives "male" at the next start.
    nextRun();
    QCOMPARE(PrefsHandler::getUser()->gender, QString("male"));
  }

  // A save the disk refuses says so and why; nothing that follows a save happens (no current
  // user, no registration, no home page) and what was typed stays. With room again it goes on.
  void aSaveTheDiskRefusesStaysOnThePage_data() {
    QTest::addColumn<bool>("skip");
    QTest::newRow("Submit") << false;
    QTest::newRow("Skip") << true;
  }
  // Runs once for each button, since both save through the same file. The same press is made
  // twice, first with the disk refusing and then with room, to show that the page can still be
  // used after the failure.
  void aSaveTheDiskRefusesStaysOnThePage() {
    QFETCH(bool, skip);
    QVERIFY(PrefsHandler::setAppState("resumed"));  // the file exists, at its size now
    const QString path = AppPaths::appSupportFile(PrefsHandler::kFileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The exact bytes are kept for two uses: their number sets the size limit, and their content
    // shows later that the failed save left the old file whole.
    const QByteArray before = file.readAll();
    file.close();
    RouteRecorder routes;
    Root root(QSize(700, 800));
    auto* page = new UserDetailsPage(std::nullopt);
    root.nav->push(page);
    typeInto(page->nameField(), "Ada Obi");
    typeInto(page->usernameField(), "ada");
    typeInto(page->phoneField(), "08031234567");
    Messages messages;
    // The two buttons have different pointer types, so one is cast to give the conditional
    // expression a common type.
    QWidget* press = skip ? page->skipButton() : static_cast<QWidget*>(page->submitButton());
    QVERIFY(press);
    {
      // The limit equals the present size of the file, so a version that also holds a user does
      // not fit. It lasts only for this block, and the second click below runs without it.
      FileSizeLimit full(rlim_t(before.size()));
      QVERIFY(full.active());
      QTest::mouseClick(press, Qt::LeftButton);
    }
    // Exactly one message: the refused save must not be reported twice, nor be followed by a
    // message about a later step.
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts[0].startsWith(UserDetailsPage::kNotSaved + "the file " + QDir::toNativeSeparators(path) +
                                          " could not be written.\nDetails: "),
             qPrintable(messages.texts[0]));
    QVERIFY(!PrefsHandler::getUser());
    QVERIFY(!AppGlobalProvider::instance().user());
    QVERIFY(!RegisterUserDetails::isInFlight());
    QVERIFY(routes.names().isEmpty());
    QCOMPARE(root.nav->currentPage(), static_cast<QWidget*>(page));
    QCOMPARE(page->nameField()->text(), QString("Ada Obi"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Byte for byte as before, so a save that fails must neither empty nor shorten the file.
    QCOMPARE(file.readAll(), before);
    file.close();

    // Nothing is typed again before this click, so "Submit" can only store "Ada Obi" if the form
    // kept its text through the failure.
    QTest::mouseClick(press, Qt::LeftButton);
    QCOMPARE(routes.names(), QStringList{"/home"});
    QCOMPARE(PrefsHandler::getUser()->name, QString(skip ? "Annonymous User" : "Ada Obi"));
    QTRY_VERIFY_WITH_TIMEOUT(PrefsHandler::getUser()->id == 57, kWaitMs);
    QCOMPARE(service_->requests().size(), size_t(1));
  }

  // An anonymous user has no gender. The box must then show no entry at all, index -1, and not
  // fall back to "Male" as the form for a new user does; otherwise a submit would store a choice
  // nobody made.
  void aUserWithoutAGenderShowsAnEmptyChoice() {
    RouteRecorder routes;
    Root root(QSize(400, 800));
    User anonymous = UserDrafts::anonymous("1000000001@example.com");
    auto* page = new UserDetailsPage(anonymous);
    root.nav->push(page);
    QCOMPARE(page->genderField()->comboBox()->currentIndex(), -1);
    QCOMPARE(page->genderField()->comboBox()->currentText(), QString());
    QCOMPARE(page->draft().gender, QString());
    choose(page->genderField(), "Female");
    QCOMPARE(page->draft().gender, QString("female"));
  }

  // The second course is ticked before the first, so the box must list the codes in the order of
  // ticking, not in the order of the dialog. Opening the dialog again must bring both ticks back,
  // and clicking a ticked entry takes it out.
  void subjectDialogTicksTwoThenOne() {
    RouteRecorder routes;
    Root root(QSize(700, 800));
    auto* page = new UserDetailsPage(std::nullopt);
    root.nav->push(page);
    QCOMPARE(page->subjectsBox()->shownText(), QString());

    SelectUserSubjectsDialog* dialog = openSubjectDialog(page);
    QVERIFY2(dialog, "the subject dialog did not open");
    // The list is filled in after the dialog opens and the optional is empty until then, so it
    // must not be dereferenced before this wait has passed.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->courses().has_value(), kWaitMs);
    QVERIFY(dialog->courses()->size() >= 2);
    // Copies, not references: both courses are still needed after "OK" has closed the dialog that
    // holds the list.
    const Course first = (*dialog->courses())[0], second = (*dialog->courses())[1];
    QTest::mouseClick(dialog->entryFor(second.id), Qt::LeftButton);
    QTest::mouseClick(dialog->entryFor(first.id), Qt::LeftButton);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    QCOMPARE(page->subjectsBox()->shownText(), second.course_code + ", " + first.course_code);

    dialog = openSubjectDialog(page);
    QVERIFY2(dialog, "the subject dialog did not open");
    QTRY_VERIFY_WITH_TIMEOUT(dialog->courses().has_value(), kWaitMs);
    QCOMPARE(dialog->selectedCourses().size(), size_t(2));
    QTest::mouseClick(dialog->entryFor(second.id), Qt::LeftButton);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    QCOMPARE(page->subjectsBox()->shownText(), first.course_code);
    QCOMPARE(page->draft().subjectList(), QStringList{first.course_code});
    // Nothing is kept before "Submit" of the page.
    QVERIFY(!PrefsHandler::getUser());
  }

  // The tick lives in the dialog until "OK" hands it over. It is there before Escape, yet
  // afterwards neither the box nor the draft knows of it.
  void dismissingTheSubjectDialogKeepsNoToggle() {
    RouteRecorder routes;
    Root root(QSize(700, 800));
    auto* page = new UserDetailsPage(std::nullopt);
    root.nav->push(page);
    SelectUserSubjectsDialog* dialog = openSubjectDialog(page);
    QVERIFY2(dialog, "the subject dialog did not open");
    QTRY_VERIFY_WITH_TIMEOUT(dialog->courses().has_value(), kWaitMs);
    QTest::mouseClick(dialog->entryFor((*dialog->courses())[0].id), Qt::LeftButton);
    QCOMPARE(dialog->selectedCourses().size(), size_t(1));
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!DialogFrame::current(), kWaitMs);
    QCOMPARE(page->subjectsBox()->shownText(), QString());
    QVERIFY(!page->draft().subjects);
    // Opened again: nothing ticked.
    dialog = openSubjectDialog(page);
    QVERIFY2(dialog, "the subject dialog did not open");
    // No wait for the courses is needed here, because the ticks come from what the page passes in
    // and not from the list that is loaded.
    QVERIFY(dialog->selectedCourses().empty());
    dialog->reject();
  }

  // The rows keep their width, and their check boxes their place, whether or not the list is
  // short enough to need its scroll bar: the bar's room is kept.
  void subjectRowsKeepTheirWidthWhenTheListScrolls_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("700x800") << QSize(700, 800);
    QTest::newRow("400x800") << QSize(400, 800);
  }
  // Measures one row while the list needs no scrolling, then makes the list shorter and measures
  // again. If the bar took its room only when needed, the row would shrink by the width of the
  // bar.
  void subjectRowsKeepTheirWidthWhenTheListScrolls() {
    QFETCH(QSize, size);
    RouteRecorder routes;
    Root root(size);
    auto* dialog = SelectUserSubjectsDialog::show(
        {}, [](const auto&) {}, root.nav.get());
    // Waits for the row as well as for the courses, since the row's width is what the test reads.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->courses() && dialog->entryFor(dialog->courses()->front().id), kWaitMs);
    auto* list = dialog->findChild<QScrollArea*>("SubjectList");
    QVERIFY(list);
    QWidget* entry = dialog->entryFor(dialog->courses()->front().id);
    QCoreApplication::processEvents();
    QVERIFY(list->verticalScrollBar()->maximum() == 0);  // all rows in view
    const int roomy = entry->width();
    // A shorter list scrolls: its bar shows a thumb, and the rows stay as wide.
    list->setFixedHeight(120);
    QCoreApplication::processEvents();
    QTRY_VERIFY_WITH_TIMEOUT(list->verticalScrollBar()->maximum() > 0, kWaitMs);
    // Lets layout changes that are still pending take effect, so that the width read next is the
    // final one.
    QCoreApplication::processEvents();
    QCOMPARE(entry->width(), roomy);
    dialog->reject();
  }

  // With no list to read, the dialog shows no entries but must not lose the subjects it was given:
  // "OK" hands back the map with key "3" unchanged.
  void anUnreadableSubjectListLeavesOnlySubmit() {
    SelectUserSubjectsDialog::Subjects kept;
    kept.put("3", "MTH");
    // Optional, so that a callback that never ran can be told from one that ran with an empty map.
    std::optional<SelectUserSubjectsDialog::Subjects> saved;
    const QString assets = AssetBundle::root();
    QTemporaryDir empty;
    LogCapture log;
    // The asset root is shared by the whole program. It points to an empty folder only until the
    // log shows that the read has failed, and is then put back for the tests that follow.
    AssetBundle::setRoot(empty.path());
    RouteRecorder routes;
    Root root(QSize(700, 800));
    auto* dialog = SelectUserSubjectsDialog::show(
        kept, [&](const auto& map) { saved = map; }, root.nav.get());
    QTRY_VERIFY_WITH_TIMEOUT(log.contains("Select Subjects: the subject list could not be read"), kWaitMs);
    AssetBundle::setRoot(assets);
    QVERIFY(!dialog->courses());
    QVERIFY(dialog->findChildren<QAbstractButton*>(QRegularExpression("^SubjectEntry_")).isEmpty());
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    QVERIFY(saved);
    QCOMPARE(saved->keys(), std::vector<QString>{"3"});
  }

  // Every stop of Tab on the front door's screens shows the ring, at both widths: the details
  // form (Skip, the subject box's Edit, the drop-downs, Submit), the profile tab's Edit and a row
  // of the subject dialog.
  void keyboardFocusShowsOnTheFrontDoor_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("screen");
    for (const QSize size : {QSize(400, 800), QSize(1280, 720)})
      for (const char* screen : {"details form", "profile tab", "subject dialog"})
        QTest::addRow("%d, %s", size.width(), screen) << size << screen;
  }
  void keyboardFocusShowsOnTheFrontDoor() {
    QFETCH(QSize, size);
    QFETCH(QString, screen);
    RouteRecorder routes;
    Root root(size);
    QWidget* window = root.nav.get();
    QWidget* shown = nullptr;
    if (screen == "details form") {
      auto* page = new UserDetailsPage(std::nullopt);
      root.nav->push(page);
      shown = page->skipButton();
    } else if (screen == "profile tab") {
      // The profile tab shows the current user, so one is set before the tab is built.
      AppGlobalProvider::instance().setUser(sampleUser());
      auto* tab = new UserProfileFragment;
      root.nav->push(tab);
      shown = tab->editButton();
    } else {
      auto* dialog = SelectUserSubjectsDialog::show(
          {}, [](const auto&) {}, root.nav.get());
      QTRY_VERIFY_WITH_TIMEOUT(dialog->courses() && dialog->entryFor(dialog->courses()->back().id), kWaitMs);
      shown = dialog->entryFor(dialog->courses()->back().id);
      // The dialog has a window of its own. The walk through the tab stops must start there, or it
      // would go through the page's window behind it.
      window = shown->window();
    }
    window->activateWindow();
    // A widget has keyboard focus only while its window is active, so without this wait the checks
    // could find no ring for the wrong reason.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Compared as a list and not just by its size, so that a failure prints the stops that have no
    // ring.
    QCOMPARE(unringedTabStops(window), QStringList());
    const QString fault = focusRingFault(shown);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    RootNavigator::closeDialogs();
  }

  // The map keeps ids as text in the order they were added. 4 and then 11 must stay "4", "11"; a
  // map sorted by text would give "11", "4". A second toggle of the same course removes it and
  // leaves the other in place.
  void toggleAddsLastAndRemoves() {
    SelectUserSubjectsDialog::Subjects map;
    Course a, b;
    a.id = 4;
    a.course_code = "MTH";
    b.id = 11;
    b.course_code = "BIO";
    SelectUserSubjectsDialog::toggle(map, a);
    SelectUserSubjectsDialog::toggle(map, b);
    QCOMPARE(map.keys(), (std::vector<QString>{"4", "11"}));
    SelectUserSubjectsDialog::toggle(map, a);
    QCOMPARE(map.keys(), (std::vector<QString>{"11"}));
    QCOMPARE(*map.find("11"), QString("BIO"));
  }

  // Goes from the profile tab to the form and back, with the real routes in place of a
  // RouteRecorder, so "Edit" opens a real page. The route table is shared, hence it is cleared
  // both before and after.
  void editModeReturnsToTheProfileTabWithTheNewValues() {
    RouteGenerator::clearPagesForTests();
    registerFrontDoorRoutes();
    // The user is set in both places: the store, which the checks read back, and the provider,
    // which holds the current user shown on the screens.
    PrefsHandler::saveUser(sampleUser());
    AppGlobalProvider::instance().init(sampleUser());
    Root root(QSize(1280, 720));
    auto* profile = new UserProfileFragment;
    root.nav->push(profile);
    QTest::mouseClick(profile->editButton(), Qt::LeftButton);
    // The route creates the page, so the test has to fetch it from the navigator; the cast gives
    // nullptr if "Edit" opened something else.
    auto* page = qobject_cast<UserDetailsPage*>(root.nav->currentPage());
    QVERIFY(page);
    QVERIFY(!page->isNew());
    QVERIFY(!page->skipButton());
    QVERIFY(page->findChild<PlatformLayout*>()->appBar()->isBackShown());
    QCOMPARE(page->nameField()->text(), QString("Ada Obi"));
    QCOMPARE(page->emailField()->text(), QString("ada@example.com"));
    QCOMPARE(page->countryField()->comboBox()->currentText(), QString("Ghana"));
    QCOMPARE(page->genderField()->comboBox()->currentText(), QString("Female"));
    QCOMPARE(page->typeField()->comboBox()->currentText(), QString("Parent"));

    typeInto(page->nameField(), "Ada Eze");
    choose(page->countryField(), "Togo");
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    // The very same profile object is on top again, so its rows must have been refreshed in place;
    // no new tab was built.
    QCOMPARE(root.nav->currentPage(), profile);
    QCOMPARE(root.nav->depth(), 1);
    const auto rows = profile->shownRows();
    QCOMPARE(rows.front().text, QString("Ada Eze"));
    QCOMPARE(rows.back().text, QString("Togo"));
    QCOMPARE(PrefsHandler::getUser()->name, QString("Ada Eze"));
    // The id survives the edit. Losing it would make a registered user look like a new one.
    QCOMPARE(PrefsHandler::getUser()->id, std::optional<int>(12));
    // Registered already: nothing is sent.
    QTest::qWait(kUnsentMs);
    QVERIFY(service_->requests().empty());
    RouteGenerator::clearPagesForTests();
  }

  // Changes one of each kind of input, namely drop-downs, text and subjects, then leaves by the
  // back button. The edits must live in the page's draft alone, so the current user, the profile
  // rows and the stored JSON are compared with their state before.
  void leavingEditModeWithoutSubmitChangesNothing() {
    RouteGenerator::clearPagesForTests();
    registerFrontDoorRoutes();
    PrefsHandler::saveUser(sampleUser());
    AppGlobalProvider::instance().init(sampleUser());
    const QString before = storedJson();
    Root root(QSize(1280, 720));
    auto* profile = new UserProfileFragment;
    root.nav->push(profile);
    const auto rowsBefore = profile->shownRows();
    QTest::mouseClick(profile->editButton(), Qt::LeftButton);
    auto* page = qobject_cast<UserDetailsPage*>(root.nav->currentPage());
    QVERIFY(page);
    choose(page->countryField(), "Kenya");
    choose(page->genderField(), "Male");
    choose(page->typeField(), "Agent");
    typeInto(page->nameField(), "Not Saved");
    SelectUserSubjectsDialog* dialog = openSubjectDialog(page);
    QVERIFY2(dialog, "the subject dialog did not open");
    QTRY_VERIFY_WITH_TIMEOUT(dialog->courses().has_value(), kWaitMs);
    QTest::mouseClick(dialog->entryFor((*dialog->courses())[0].id), Qt::LeftButton);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    QCOMPARE(page->draft().country, QString("Kenya"));
    // The current user is untouched while the page is open...
    QCOMPARE(AppGlobalProvider::instance().user()->country, QString("Ghana"));
    QVERIFY(!AppGlobalProvider::instance().user()->subjects);
    QCOMPARE(profile->shownRows(), rowsBefore);

    // ...and after going back with the app bar's back button.
    auto* back = page->findChild<PlatformLayout*>()->appBar()->backButton();
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(root.nav->currentPage(), profile);
    // The whole user is compared as JSON, so that a change to a field not touched above would be
    // noticed as well.
    QCOMPARE(AppGlobalProvider::instance().user()->toJson().dump(), sampleUser().toJson().dump());
    QCOMPARE(profile->shownRows(), rowsBefore);
    QCOMPARE(storedJson(), before);

    // A later edit starts from the stored values again.
    QTest::mouseClick(profile->editButton(), Qt::LeftButton);
    // The pointer is fetched anew, because "Edit" opens a page again and the one left before must
    // not be used any more.
    page = qobject_cast<UserDetailsPage*>(root.nav->currentPage());
    QCOMPARE(page->countryField()->comboBox()->currentText(), QString("Ghana"));
    QCOMPARE(page->subjectsBox()->shownText(), QString());
    RouteGenerator::clearPagesForTests();
  }

  // A QComboBox left to itself would take the wheel and could step from "Student" to "School"
  // while the user only wants to scroll. Both the shown entry and the draft must stay, and the
  // form must move.
  void theWheelOverADropDownScrollsTheFormInstead() {
    RouteRecorder routes;
    Root root(QSize(400, 800));
    auto* page = new UserDetailsPage(std::nullopt);
    root.nav->push(page);
    QComboBox* combo = page->typeField()->comboBox();
    auto* bar = page->findChild<QScrollArea*>("UserDetailsForm")->verticalScrollBar();
    // A precondition: with nothing to scroll, the bar could not move and the last check could
    // never pass.
    QVERIFY(bar->maximum() > 0);
    const QPoint at = combo->rect().center();
    // The negative vertical angle is a turn downwards, towards the end of the form. The event is
    // sent straight to the box, as if the pointer were over it.
    QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    QCOMPARE(combo->currentText(), QString("Student"));
    QCOMPARE(page->draft().type, QString("student"));
    QVERIFY(bar->value() > 0);
  }

  // As a new user types: a tab goes to the next field instead of into the text.
  void tabMovesOnInsteadOfTyping() {
    RouteRecorder routes;
    Root root(QSize(700, 800));
    auto* page = new UserDetailsPage(std::nullopt);
    root.nav->push(page);
    root.nav->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root.nav.get()));
    QTest::mouseClick(page->usernameField()->editor(), Qt::LeftButton);
    // The keys go to whichever widget has the focus, not to a field picked by the test. So "x",
    // "abc" and "not-an-email" reach username, phone and e-mail only if the focus really moves on
    // each time.
    QTest::keyClicks(QApplication::focusWidget(), "x");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "not-an-email");
    // Return moves on just as Tab does: from the e-mail field to the country box, as the last
    // check shows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(page->usernameField()->text(), QString("x"));
    QCOMPARE(page->phoneField()->text(), QString("abc"));
    QCOMPARE(page->emailField()->text(), QString("not-an-email"));
    QCOMPARE(QApplication::focusWidget(), page->countryField()->comboBox());
  }

  void anErrorClearsOnceItsFieldIsValid_data() {
    QTest::addColumn<int>("typedInto");  // 0 name, 1 username, 2 phone
    QTest::newRow("name") << 0;
    QTest::newRow("username") << 1;
    QTest::newRow("phone") << 2;
  }
  void anErrorClearsOnceItsFieldIsValid() {
    QFETCH(int, typedInto);
    RouteRecorder routes;
    Root root(QSize(400, 800));
    auto* page = new UserDetailsPage(std::nullopt);
    root.nav->push(page);
    // The fields and their messages share one index, which is also the value of typedInto in the
    // rows.
    const QList<OutlinedTextField*> fields{page->nameField(), page->usernameField(), page->phoneField()};
    const QStringList messages{"Please enter your name", "Please enter a username", "Please enter your phone number"};
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    for (int i = 0; i < 3; ++i) QCOMPARE(fields[i]->errorText(), messages[i]);
    // Taken while all three messages are showing, after the layout has settled, to compare with
    // the place of the button once one message is gone.
    const QRect submitAt = page->submitButton()->geometry();

    typeInto(fields[typedInto], "a");  // no Submit: the message goes as the text becomes valid
    QCoreApplication::processEvents();
    // With typedInto 1 only the username's message goes; those of name and phone must stay, since
    // their fields are still empty.
    for (int i = 0; i < 3; ++i) QCOMPARE(fields[i]->errorText(), i == typedInto ? QString() : messages[i]);
    QCOMPARE(page->submitButton()->geometry(), submitAt);  // its room stays: nothing jumps under the pointer

    // Emptying the field makes it invalid again, but the message must stay away until the button
    // is pressed.
    fields[typedInto]->setText(QString());  // shows again only on the next Submit
    QCOMPARE(fields[typedInto]->errorText(), QString());
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    QCOMPARE(fields[typedInto]->errorText(), messages[typedInto]);
    QVERIFY(!PrefsHandler::getUser());
  }

  // From 600 the form stands beside the picture panel: the panel gives way before the fields
  // get too narrow for their hints, and goes when it would be too narrow itself.
  void theFormKeepsTheWidthItsFieldsNeed_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("panelShown");
    QTest::newRow("600") << 600 << false;
    QTest::newRow("700") << 700 << true;
    QTest::newRow("799") << 799 << true;
    QTest::newRow("1280") << 1280 << true;
  }
  // The panel exists at every width, so whether it shows is judged by its width: 0 at 600, more
  // than 0 from 700 on. It may never take more than half of the window.
  void theFormKeepsTheWidthItsFieldsNeed() {
    QFETCH(int, width);
    QFETCH(bool, panelShown);
    RouteRecorder routes;
    Root root(QSize(width, 800));
    auto* page = new UserDetailsPage(std::nullopt);
    root.nav->push(page);
    QCoreApplication::processEvents();
    auto* panel = page->findChild<QWidget*>("UserDetailsSidePanel");
    QVERIFY(panel);
    QCOMPARE(panel->width() > 0, panelShown);
    QVERIFY(panel->width() <= width / 2);
    // At 1280 the panel must be exactly 640 wide; the narrower rows only have to respect the upper
    // limit.
    if (width >= 1200) QCOMPARE(panel->width(), width / 2);  // wide windows: as the Part draws it
    for (OutlinedTextField* f : page->findChildren<OutlinedTextField*>()) {
      auto* line = qobject_cast<QLineEdit*>(f->editor());
      QVERIFY2(line, qPrintable(f->label()));
      // Measured with the field's own font, so the check follows the fonts of the machine. The
      // field must hold the whole label with 4 px to spare: a label of 100 px needs a line of at
      // least 104 px.
      const int hint = line->fontMetrics().horizontalAdvance(f->label());
      QVERIFY2(
          line->width() >= hint + 4,
          qPrintable(
              QString("%1: %2 px for a hint of %3 px at %4").arg(f->label()).arg(line->width()).arg(hint).arg(width)));
    }
  }

  void formMarginsFollowTheWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("margin");
    QTest::newRow("400") << 400 << 8;
    QTest::newRow("700") << 700 << 40;
  }
  // Only the left margin is read: 8 in a window 400 wide and 40 in one 700 wide.
  void formMarginsFollowTheWidth() {
    QFETCH(int, width);
    QFETCH(int, margin);
    RouteRecorder routes;
    Root root(QSize(width, 800));
    auto* page = new UserDetailsPage(std::nullopt);
    root.nav->push(page);
    QCOMPARE(page->findChild<QWidget*>("UserDetailsFormBody")->layout()->contentsMargins().left(), margin);
  }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included below
// for its slots and meta-object to exist.
WF_REGISTER_TEST(UserDetailsTest)
#include "user_details_test.moc"
