// Notifications through the freedesktop service on a private session bus that the test starts,
// with a fake notification server on it; and the message bar when no server is there.
#include "study_tools_fixture.h"
#include "test_registry.h"

#include "support/notifications/reminders/handle_practice_reminder.h"
#include "support/notifications/reminders/local_notifications.h"
#include "util/core/log.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace wf;
using namespace wf::test;

// What a notification daemon offers on the bus; it records each Notify call.
class FakeNotificationServer : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  struct Call {
    QString appName, summary, body;
    uint replacesId;
    int expireTimeout;
  };
  QList<Call> calls;

 public slots:
  // The parameter types and their order form the D-Bus signature that callers of Notify use, so
  // the unused ones must stay. The returned id is the number of calls so far, 1 for the first, and
  // is therefore not 0.
  uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
              const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout) {
    Q_UNUSED(appIcon);
    Q_UNUSED(actions);
    Q_UNUSED(hints);
    calls << Call{appName, summary, body, replacesId, expireTimeout};
    return uint(calls.size());
  }
};

class DesktopNotificationsTest : public QObject {
  Q_OBJECT
  QProcess daemon_;
  QString address_;

  // Qt keeps connections by name and hands back the existing one when a name is used again. Server
  // and client therefore need different names to be two peers on the bus, and cleanup drops both
  // so that the next test connects afresh.
  static QDBusConnection connect(const QString& address, const QString& name) {
    return QDBusConnection::connectToBus(address, name);
  }

 private slots:
  void initTestCase() {
    const QString program = QStandardPaths::findExecutable("dbus-daemon");
    QVERIFY2(!program.isEmpty(), "dbus-daemon is not installed (scripts/setup installs it)");
    // Without forking, the daemon stays a direct child that cleanupTestCase can stop. The address
    // goes to standard output, where the loop below waits for a complete line, since a partial one
    // would give a broken address.
    daemon_.start(program, {"--session", "--nofork", "--print-address=1"});
    QVERIFY2(daemon_.waitForStarted(kWaitMs), "dbus-daemon did not start");
    QDeadlineTimer deadline(kWaitMs);
    while (!daemon_.canReadLine() && !deadline.hasExpired()) daemon_.waitForReadyRead(200);
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    QVERIFY2(!address_.isEmpty(), "dbus-daemon printed no address");
    openPrefs();
  }
  void cleanupTestCase() {
    if (daemon_.state() != QProcess::NotRunning) {
      daemon_.terminate();
      // The daemon is killed only if it ignores the polite request. The second wait lets the
      // process end before the QProcess object is destroyed, and returns at once if it has already
      // finished.
      if (!daemon_.waitForFinished(kWaitMs)) daemon_.kill();
      daemon_.waitForFinished(kWaitMs);
    }
  }
  // The notifications object is shared by the whole process, so a service set by one test would
  // carry over to the next. The count of logged failures below also depends on this fresh start.
  void init() {
    LocalNotifications::resetForTests();
    HandlePracticeReminder::forgetDeliveredForTests();
  }
  void cleanup() {
    LocalNotifications::resetForTests();
    QDBusConnection::disconnectFromBus("wf-server");
    QDBusConnection::disconnectFromBus("wf-client");
  }

  void dueReminderReachesTheServer() {
    QDBusConnection server = connect(address_, "wf-server");
    QVERIFY(server.isConnected());
    FakeNotificationServer fake;
    // The object is registered before the name is claimed, so whoever sees the service can already
    // call it. Notify is a slot and is reachable only because slots are exported.
    QVERIFY(server.registerObject("/org/freedesktop/Notifications", &fake, QDBusConnection::ExportAllSlots));
    QVERIFY(server.registerService("org.freedesktop.Notifications"));
    QDBusConnection client = connect(address_, "wf-client");
    QVERIFY(client.isConnected());
    LocalNotifications::instance().setService(std::make_unique<FreedesktopNotificationService>(client));
    LocalNotifications::instance().setTitle("Qor UTME");

    const QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(7, 50), Qt::LocalTime);
    Reminders reminders;
    // The reminder's time is 8:00 and now is 7:50, so it is delivered ten minutes ahead. Its date
    // is two days before now, so the date itself does not have to match.
    reminders.put("3", {ReminderDto::fromDateTime(QDateTime(QDate(2026, 12, 14), QTime(8, 0), Qt::LocalTime))});
    PrefsHandler::updateReminders(reminders);
    PrefsHandler::setAppState("paused");
    PrefsHandler::saveUser(User("Ada Obi", "0800", "ada01"));
    Messages messages;
    // run() yields no value, so the continuation adds a true for WF_AWAIT to store in done.
    WF_AWAIT(done, HandlePracticeReminder(now).run().then([] { return true; }));
    QVERIFY(done);
    QCOMPARE(fake.calls.size(), 1);
    QCOMPARE(fake.calls[0].summary, QString("Qor UTME"));
    QCOMPARE(fake.calls[0].body,
             QString("Hi ada01, It's practice time. Open the app now and take advantage of the wide range of resources "
                     "to get yourself prepared for the coming exam"));
    // In the notification protocol, 0 means that no earlier notification is replaced, and -1
    // leaves the display time to the server.
    QCOMPARE(fake.calls[0].replacesId, 0u);
    QCOMPARE(fake.calls[0].expireTimeout, -1);
    QVERIFY(messages.texts.isEmpty());
    // The name is given up while the fake still exists. The next test needs a bus on which nobody
    // owns it.
    server.unregisterService("org.freedesktop.Notifications");
  }

  void withoutServerTheMessageBarShowsItAndTheFailureIsLoggedOnce() {
    QDBusConnection client = connect(address_, "wf-client");
    QVERIFY(client.isConnected());
    QVERIFY(!client.interface()->isServiceRegistered("org.freedesktop.Notifications").value());
    LocalNotifications::instance().setService(std::make_unique<FreedesktopNotificationService>(client));
    Messages messages;
    LogCapture logs;
    for (const QString& text : {QString("first"), QString("second")}) {
      // Both calls report false and both texts reach the message bar, but only one log line is
      // expected: the fallback works each time, while the reason is logged once.
      WF_AWAIT(delivered, LocalNotifications::instance().showNotification(text));
      QVERIFY(!delivered);
    }
    QCOMPARE(messages.texts, (QStringList{"first", "second"}));
    int failures = 0;
    for (const QString& line : logs.lines())
      if (line.startsWith("Desktop notifications unavailable")) ++failures;
    QCOMPARE(failures, 1);
  }

  void withoutBusTheMessageBarShowsIt() {
    // There is no socket at this path, so the connection is never established. This differs from
    // the test above, where the bus answers but has no notification server.
    LocalNotifications::instance().setService(std::make_unique<FreedesktopNotificationService>(
        QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "wf-client")));
    Messages messages;
    WF_AWAIT(delivered, LocalNotifications::instance().showNotification("offline"));
    QVERIFY(!delivered);
    QCOMPARE(messages.texts, QStringList{"offline"});
  }
};

WF_REGISTER_TEST(DesktopNotificationsTest)
#include "test_desktop_notifications.moc"
