// The reminder settings page and the time dialog, driven with clicks and keys offscreen.
#include "file_size_limit.h"
#include "focus_ring_check.h"
#include "study_tools_fixture.h"
#include "test_registry.h"

#include "components/brand_buttons.h"
#include "components/outlined_dropdown_button.h"
#include "pages/reminders/notification_page_test.h"
#include "pages/reminders/practice_reminder_settings_page.h"
#include "dialogs/select_time_dialog.h"
#include "support/notifications/reminders/local_notifications.h"
#include "support/notifications/reminders/work_manager_handler.h"
#include "util/core/app_paths.h"
#include "util/core/clock.h"
#include "util/core/log.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

using namespace wf;
using namespace wf::test;

namespace {

// Serves both as the frozen clock and as a ready reminder time. Weekday 3 and the chip text
// "10:00" in the tests below come from it, so moving its date or hour changes those expected
// values.
const QDateTime kWednesday(QDate(2026, 12, 16), QTime(10, 0), Qt::LocalTime);

// Goes through the application's top-level windows and returns the first visible time dialog. One
// that is hidden but still exists is passed over. The result is null when none is open, so callers
// check it before use.
SelectTimeDialog* shownDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<SelectTimeDialog*>(w); d && d->isVisible()) return d;
  return nullptr;
}

// Picks a slot and a half in the open dialog the way a candidate does, then submits.
void pick(SelectTimeDialog* dialog, const QString& slot, const QString& half) {
  QComboBox* box = dialog->slotDropdown()->comboBox();
  // The list steps by half hours from "12:00", so "01:00" is index 2 and "09:00" is index 18. The
  // combo box must hold its entries in this same order, because the loops below compare its index
  // with this one.
  const int target = SelectTimeDialog::getTimeSelect().indexOf(slot);
  // An unknown slot gives -1, and the Up loop below would then never end, as the box stops at
  // index 0. QVERIFY returns from this helper only; the calling test goes on with the failure
  // recorded.
  QVERIFY(target >= 0);
  box->setFocus();
  while (box->currentIndex() < target) QTest::keyClick(box, Qt::Key_Down);
  while (box->currentIndex() > target) QTest::keyClick(box, Qt::Key_Up);
  // Any text other than "AM" presses PM, so a misspelt half shows up in the comparison two lines
  // down and not here.
  QTest::mouseClick(half == "AM" ? dialog->amButton() : dialog->pmButton(), Qt::LeftButton);
  // Checked before Submit, so that a wrong pick fails at the dialog and not later as an odd chip
  // on the page.
  QCOMPARE(dialog->selectedSlot(), slot);
  QCOMPARE(dialog->half(), half);
  QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
}

// Gives the texts in the order the row holds its pills. They are in 24-hour form, so a pick of
// 02:30 PM is read here as "14:30".
QStringList chipTimes(WeekItem* row) {
  QStringList out;
  for (ReminderPill* p : row->pills()) out << p->timeText();
  return out;
}

// Counts what the page schedules, in place of the desktop's service.
struct CountedSchedules : WorkService {
  // Points at a counter in the test, which must outlive this service. The test therefore sets
  // another service before its local variable goes.
  int* scheduled;
  explicit CountedSchedules(int* count) : scheduled(count) {}
  // The handler is dropped, so scheduling through this service only raises the count and no
  // reminder check runs from it.
  void setTaskHandler(TaskHandler) override {}
  void schedulePeriodic(const QString&) override { ++*scheduled; }
};

// A file that can't be opened gives the same empty result as an empty file. A test that compares
// bytes before and after should first check that there were some.
QByteArray prefsBytes() {
  QFile file(AppPaths::appSupportFile(PrefsHandler::kFileName));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes `text` as the stored reminders, as a file left by an earlier run would hold it.
void storeRemindersText(const QString& text) {
  // The store is closed while its file is rewritten and opened again at the end, so that it loads
  // the new text and does not go on with what it held.
  PrefsHandler::closeForTests();
  Json all = parseJson(prefsBytes());
  // The reminders are kept as JSON text inside a string value, not as a nested object. Damaged
  // reminders therefore leave the outer file well formed, and the other keys read before are
  // written back with it.
  all["reminders"] = text.toStdString();
  QFile file(AppPaths::appSupportFile(PrefsHandler::kFileName));
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(dumpJson(all).toUtf8());
  file.close();
  openPrefs();
}

// Holds a window with the settings page open in it. `page` is a plain pointer: once Save or a pop
// has closed the page, the tests look at `root.nav` and the stored reminders and no longer go
// through it.
struct Page {
  Root root{QSize(1280, 720)};
  PracticeReminderSettingsPage* page = new PracticeReminderSettingsPage;
  Page() {
    // With a page underneath, the depth is 2 while the settings are open and 1 after they close.
    // The save tests tell from that whether the page left.
    root.nav->push(new QWidget);  // the page it was opened from
    root.nav->push(page);
    QCoreApplication::processEvents();
  }
  // Goes the whole way a user would: the row's add button, the dialog, Submit. `key` is "0" for
  // the All row and "1" to "7" for Monday to Sunday.
  void add(const QString& key, const QString& slot, const QString& half) {
    QTest::mouseClick(page->row(key)->addButton(), Qt::LeftButton);
    SelectTimeDialog* dialog = shownDialog();
    QVERIFY(dialog);
    pick(dialog, slot, half);
    // Adding a time builds the rows again, and this lets the old ones go. Fetch rows and pills by
    // key after this call; pointers taken before it may be stale.
    QCoreApplication::processEvents();
  }
};

}  // namespace

class ReminderPageTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    openPrefs();
    // The store must be open before this. It clears the reminders an earlier test saved, which a
    // new page would otherwise show.
    PrefsHandler::updateReminders({});
    // The dialog gives a time of day and the clock gives the date, so with a fixed clock the
    // stored milliseconds can be compared exactly.
    Clock::setFixedForTests(kWednesday);
  }
  void cleanup() {
    // This runs after a failed test too. A dialog left open would otherwise be the one
    // shownDialog() finds in the next test.
    Root::closeDialogs();
    Clock::setNowForTests({});
  }

  // Every stop of Tab on the reminder settings shows the ring: a day's add, a time's remove,
  // and in the time dialog AM and PM, whichever is chosen.
  void keyboardFocusShowsOnEveryControl_data() {
    // The object name of the control. Names ending in "Button" are looked for in the time dialog,
    // the others on Monday's row.
    QTest::addColumn<QString>("control");
    QTest::newRow("add a time") << "AddTime";
    QTest::newRow("remove a time") << "RemovePill";
    QTest::newRow("AM, chosen") << "AMButton";
    QTest::newRow("PM, not chosen") << "PMButton";
  }
  void keyboardFocusShowsOnEveryControl() {
    QFETCH(QString, control);
    Page p;
    // Gives the row a pill first, since without a stored time there would be no remove button to
    // focus.
    p.add("1", "09:00", "AM");
    QWidget* window = p.root.nav.get();
    QCoreApplication::processEvents();  // the rows built again after the add have replaced the old
    // The guarded pointer turns null if the widget is deleted, so the check further down fails
    // cleanly where a plain pointer would dangle. For the two dialog controls this value is
    // replaced below.
    QPointer<QWidget> shown = p.page->row("1")->findChild<QToolButton*>(control);
    if (control.endsWith("Button")) {
      QTest::mouseClick(p.page->row("1")->addButton(), Qt::LeftButton);
      SelectTimeDialog* dialog = shownDialog();
      QVERIFY(dialog);
      // AM is pressed in both dialog cases, which makes AM the chosen button and PM the one not
      // chosen, whatever half the dialog opened on.
      QTest::mouseClick(dialog->amButton(), Qt::LeftButton);
      shown = control == "AMButton" ? dialog->amButton() : dialog->pmButton();
      window = shown->window();
    }
    QVERIFY(shown);
    window->activateWindow();
    // A widget has keyboard focus only while its window is active, so the ring can't be judged
    // before this. The dialog is a window of its own, hence the switch of `window` above.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Looks at every Tab stop of the window first; the named control is then checked by itself, so
    // a failure there says what is wrong with it.
    QCOMPARE(unringedTabStops(window), QStringList());
    const QString fault = focusRingFault(shown);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void slotsAndConversions_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("half");
    QTest::addColumn<int>("h24");
    // Twelve is the special hour: 12 AM becomes 0 and 12 PM stays 12. Other hours stay as they are
    // in the morning and gain 12 in the afternoon, so 2 PM is 14.
    QTest::newRow("12 AM") << 12 << "AM" << 0;
    QTest::newRow("12 PM") << 12 << "PM" << 12;
    QTest::newRow("1 PM") << 1 << "PM" << 13;
    QTest::newRow("11 AM") << 11 << "AM" << 11;
    QTest::newRow("2 PM") << 2 << "PM" << 14;
  }
  void slotsAndConversions() {
    QFETCH(int, hour);
    QFETCH(QString, half);
    QFETCH(int, h24);
    QCOMPARE(SelectTimeDialog::convertTo24HourFormat(hour, half), h24);
    const QStringList all = SelectTimeDialog::getTimeSelect();
    // The 24 half-hour slots cover twelve hours. Together with AM or PM they name the 48 times of
    // day, and the list starts at 12:00 because that hour comes first in each half.
    QCOMPARE(all.size(), 24);
    QCOMPARE(all.first(), QString("12:00"));
    QCOMPARE(all[2], QString("01:00"));
    QCOMPARE(all.last(), QString("11:30"));
  }

  void dialogOpensOnTheGivenTime_data() {
    QTest::addColumn<QTime>("given");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("half");
    QTest::newRow("14:30") << QTime(14, 30) << "02:30"
                           << "PM";
    QTest::newRow("00:00") << QTime(0, 0) << "12:00"
                           << "AM";
    QTest::newRow("12:00") << QTime(12, 0) << "12:00"
                           << "PM";
    // Minutes other than 00 and 30 match no slot. The dialog then falls back to the first entry
    // and AM; it doesn't round to 09:00 or 09:30.
    QTest::newRow("09:15 is no slot") << QTime(9, 15) << "12:00"
                                      << "AM";
  }
  void dialogOpensOnTheGivenTime() {
    QFETCH(QTime, given);
    QFETCH(QString, slot);
    QFETCH(QString, half);
    Root root(QSize(1280, 720));
    // Starts without a value, so that a callback that never ran can be told from one that handed
    // over some date.
    std::optional<QDateTime> handed;
    auto* dialog = SelectTimeDialog::show(
        QDateTime(QDate(2026, 12, 16), given, Qt::LocalTime), [&](const QDateTime& at) { handed = at; },
        root.nav.get());
    QCOMPARE(dialog->windowTitle(), QString("Select Time"));
    QCOMPARE(dialog->selectedSlot(), slot);
    QCOMPARE(dialog->half(), half);
    QVERIFY(dialog->amButton()->isChosen() == (half == "AM"));
    QCOMPARE(dialog->slotDropdown()->comboBox()->currentText(), slot + " " + half);
    QCOMPARE(dialog->okButton()->label(), QString("Submit"));
    dialog->reject();
    QVERIFY(!handed);  // closed without Submit: nothing handed back
  }

  void submitHandsBackTheTime_data() {
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("half");
    QTest::addColumn<QTime>("stored");
    QTest::newRow("12:00 AM") << "12:00"
                              << "AM" << QTime(0, 0);
    QTest::newRow("12:00 PM") << "12:00"
                              << "PM" << QTime(12, 0);
    QTest::newRow("12:30 AM") << "12:30"
                              << "AM" << QTime(0, 30);
    QTest::newRow("01:00 PM") << "01:00"
                              << "PM" << QTime(13, 0);
    QTest::newRow("02:30 PM") << "02:30"
                              << "PM" << QTime(14, 30);
  }
  void submitHandsBackTheTime() {
    QFETCH(QString, slot);
    QFETCH(QString, half);
    QFETCH(QTime, stored);
    Page p;
    // Friday's row is used while the clock stands on Wednesday, so the row's day and the day of
    // picking can't be mixed up in the checks below.
    p.add("5", slot, half);
    const auto list = p.page->book().rowList("5");
    QCOMPARE(list.size(), size_t(1));
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(list[0].time);
    // The record holds milliseconds since the epoch, made of the clock's date and the picked time:
    // 02:30 PM becomes 2026-12-16 14:30 local time.
    QCOMPARE(time, QDateTime(kWednesday.date(), stored, Qt::LocalTime));
    QCOMPARE(list[0].weekday, 3);  // the weekday of the day it was picked, not of the row
    QCOMPARE(chipTimes(p.page->row("5")), QStringList{stored.toString("HH:mm")});
    QVERIFY(p.page->row("5")->isTicked());
  }

  void nothingStoredShowsEmptyRows() {
    Page p;
    QCOMPARE(p.page->rows().size(), 8);
    QStringList labels;
    for (WeekItem* row : p.page->rows()) {
      QVERIFY(!row->isTicked());
      QVERIFY(row->pills().isEmpty());
      labels << row->findChild<QLabel*>("RowLabel")->text();
    }
    QCOMPARE(labels,
             (QStringList{"All", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}));
    QCOMPARE(p.page->saveButton()->size(), QSize(350, 45));  // at 1280 wide
  }

  void allRowThenTuesdayThenSave() {
    Page p;
    // "All" has no list of its own. The time goes into the seven weekday lists, and the All row
    // shows what they have in common, so all eight rows show 08:00.
    p.add("0", "08:00", "AM");
    for (WeekItem* row : p.page->rows()) {
      QCOMPARE(chipTimes(row), QStringList{"08:00"});
      QVERIFY(row->isTicked());
    }
    // Remove it on Tuesday: the other six keep it, "All" no longer shows it.
    QTest::mouseClick(p.page->row("2")->pills()[0]->closeButton(), Qt::LeftButton);
    // The row is built again after the removal too, so the checks below ask the page for each row
    // anew.
    QCoreApplication::processEvents();
    QVERIFY(p.page->row("2")->pills().isEmpty());
    QVERIFY(p.page->row("0")->pills().isEmpty());
    QCOMPARE(chipTimes(p.page->row("1")), QStringList{"08:00"});
    QVERIFY(PrefsHandler::getReminders().empty());  // nothing stored before Save

    Messages messages;
    QTest::mouseClick(p.page->saveButton(), Qt::LeftButton);
    QCOMPARE(messages.texts, QStringList{"Reminder settings updated"});
    const Reminders stored = PrefsHandler::getReminders();
    // No "0" among the keys: only weekdays are stored, and the All row is worked out from them
    // again when read.
    QCOMPARE(stored.keys(), (std::vector<QString>{"1", "2", "3", "4", "5", "6", "7"}));
    // Tuesday keeps its key with an empty list, so find() still gives a list here and not null.
    QVERIFY(stored.find("2")->empty());
    QCOMPARE(stored.find("6")->size(), size_t(1));
    QCOMPARE(p.root.nav->depth(), 1);  // the page closed

    // Read back by a new page.
    auto* again = new PracticeReminderSettingsPage;
    p.root.nav->push(again);
    QCOMPARE(chipTimes(again->row("3")), QStringList{"08:00"});
    QVERIFY(again->row("2")->pills().isEmpty());
  }

  void sameTimeTwiceOnARow() {
    Page p;
    Messages messages;
    p.add("4", "07:30", "PM");
    p.add("4", "07:30", "PM");
    QCOMPARE(messages.texts, QStringList{"This time has already been set"});
    // The second pick is dated Thursday and the third Friday's eve at best; what counts is hour
    // and minute, so the differing milliseconds and weekday don't make it a new time.
    Clock::setFixedForTests(kWednesday.addDays(1));  // picked on a later date: still the same time of day
    p.add("4", "07:30", "PM");
    // One message for each of the two refusals; the first pick gave none.
    QCOMPARE(messages.texts.size(), 2);
    QCOMPARE(chipTimes(p.page->row("4")), QStringList{"19:30"});
  }

  void leavingWithoutSaveKeepsTheStoredReminders() {
    Reminders before;
    // Stored under Monday although the time falls on a Wednesday. The key decides the row, so
    // Monday's row shows 10:00.
    before.put("1", {ReminderDto::fromDateTime(kWednesday)});
    PrefsHandler::updateReminders(before);
    {
      Page p;
      QCOMPARE(chipTimes(p.page->row("1")), QStringList{"10:00"});
      p.add("1", "06:00", "AM");
      QCOMPARE(p.page->row("1")->pills().size(), 2);
      // Closes the page without Save. The added 06:00 lived only in the page's own lists and goes
      // with it.
      QVERIFY(p.root.nav->pop());
    }
    QCOMPARE(PrefsHandler::getReminders(), before);
  }

  void savingEmptyListsStoresThem() {
    Page p;
    p.add("6", "09:00", "AM");
    QTest::mouseClick(p.page->row("6")->pills()[0]->closeButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    Messages messages;
    QTest::mouseClick(p.page->saveButton(), Qt::LeftButton);
    QCOMPARE(messages.texts, QStringList{"Reminder settings updated"});
    const Reminders stored = PrefsHandler::getReminders();
    // A row that was edited keeps its key even when emptied, while weekdays that were never
    // touched get none.
    QCOMPARE(stored.keys(), std::vector<QString>{"6"});
    QVERIFY(stored.find("6")->empty());
  }

  // A save the disk refuses says so and why, stays with the edits and schedules nothing; the
  // file and the run keep what was there. With room again, Save goes on as usual.
  void aSaveTheDiskRefusesSaysSoAndStays() {
    int scheduled = 0;
    WorkManagerHandler::instance().setService(std::make_unique<CountedSchedules>(&scheduled));
    Page p;
    p.add("3", "08:00", "AM");
    // The file as it is before Save, without the new 08:00. Its length becomes the limit below,
    // and its bytes show afterwards that nothing was lost.
    const QByteArray before = prefsBytes();
    QVERIFY(!before.isEmpty());
    Messages messages;
    {
      // The limit equals the present file size, so a file with one more reminder doesn't fit. It
      // holds only within these braces; the second Save below runs without it.
      FileSizeLimit full(rlim_t(before.size()));
      // Without this check, a limit that could not be set would look like a save that wrongly
      // succeeded.
      QVERIFY(full.active());
      QTest::mouseClick(p.page->saveButton(), Qt::LeftButton);
    }
    QCOMPARE(messages.texts.size(), 1);
    const QString path = QDir::toNativeSeparators(AppPaths::appSupportFile(PrefsHandler::kFileName));
    // Only the start is compared, since the details after it come from the system and can differ
    // between machines.
    QVERIFY2(messages.texts[0].startsWith(PracticeReminderSettingsPage::kNotSaved + "the file " + path +
                                          " could not be written.\nDetails: "),
             qPrintable(messages.texts[0]));
    QCOMPARE(p.root.nav->currentPage(), static_cast<QWidget*>(p.page));
    QCOMPARE(chipTimes(p.page->row("3")), QStringList{"08:00"});
    QCOMPARE(scheduled, 0);
    QCOMPARE(prefsBytes(), before);
    // The bytes above show the file is unchanged; this shows that the running store didn't take
    // over the refused reminders either.
    QVERIFY(PrefsHandler::getReminders().empty());

    QTest::mouseClick(p.page->saveButton(), Qt::LeftButton);
    QCOMPARE(messages.texts.last(), QString("Reminder settings updated"));
    QCOMPARE(p.root.nav->depth(), 1);
    // Exactly one in total: the refused Save had added nothing to the count.
    QCOMPARE(scheduled, 1);
    QCOMPARE(PrefsHandler::getReminders().find("3")->size(), std::size_t(1));
    WorkManagerHandler::instance().setService(std::make_unique<DesktopWorkService>());
  }

  // The reminders that read are kept and shown; what does not read is set aside beside the
  // file, and the page says so once.
  void partlyDamagedRemindersKeepWhatReads() {
    const ReminderDto good = ReminderDto::fromDateTime(kWednesday);
    const ReminderDto other = ReminderDto::fromDateTime(kWednesday.addSecs(3600));
    Json damaged = Json::object();
    // Each list mixes a good record with a bad one, and Tuesday holds a number in place of a list.
    // On Wednesday the bad record comes first, which shows that reading goes on past it.
    damaged["1"] = Json::array({good.toJson(), Json{{"weekday", "x"}}});
    damaged["2"] = 7;
    damaged["3"] = Json::array({Json{{"time", 5}}, other.toJson()});
    const QString stored = dumpJson(damaged);
    storeRemindersText(stored);
    // Created before the page, since the notice about damaged reminders is given while the page
    // opens.
    Messages messages;
    Page p;
    QCOMPARE(chipTimes(p.page->row("1")), QStringList{"10:00"});
    QCOMPARE(chipTimes(p.page->row("3")), QStringList{"11:00"});
    QVERIFY(p.page->row("2")->pills().isEmpty());
    const QString aside = AppPaths::appSupportFile(PrefsHandler::kFileName) + ".damaged-reminders";
    QCOMPARE(messages.texts,
             QStringList{PracticeReminderSettingsPage::kSetAside + QDir::toNativeSeparators(aside) + "."});
    QFile copy(aside);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The copy is the whole stored text, with the records that did read, and not just the damaged
    // part.
    QCOMPARE(QString::fromUtf8(copy.readAll()), stored);

    // Stored again as read: a later page and the reminder check find the good ones, and no
    // second notice.
    Reminders expected;
    expected.put("1", {good});
    expected.put("3", {other});
    QCOMPARE(PrefsHandler::getReminders(), expected);
    // Closing and opening the store again proves that the repaired reminders reached the file and
    // not only memory.
    PrefsHandler::closeForTests();
    openPrefs();
    QCOMPARE(PrefsHandler::getReminders(), expected);
    auto* again = new PracticeReminderSettingsPage;
    p.root.nav->push(again);
    QCOMPARE(chipTimes(again->row("1")), QStringList{"10:00"});
    QCOMPARE(messages.texts.size(), 1);
  }

  void testPageSendsOneNotification() {
    struct Recording : NotificationService {
      QStringList* bodies;
      // Reports success at once, so the click below has been fully handled by the time the bodies
      // are compared.
      void show(const QString&, const QString& body, Done done) override {
        *bodies << body;
        done(true, {});
      }
    };
    QStringList bodies;
    auto service = std::make_unique<Recording>();
    service->bodies = &bodies;
    LocalNotifications::instance().setService(std::move(service));
    Root root(QSize(400, 800));
    auto* page = new NotificationPageTest;
    root.nav->push(page);
    LogCapture logs;
    QTest::mouseClick(page->button(), Qt::LeftButton);
    QCOMPARE(bodies, QStringList{"Simple Notification"});
    QVERIFY(logs.lines().contains("Calling notification page"));
    // The recording service writes through a pointer to the local `bodies`, so it is taken out
    // before that list goes.
    LocalNotifications::resetForTests();
  }
};

WF_REGISTER_TEST(ReminderPageTest)
#include "test_reminder_page.moc"
