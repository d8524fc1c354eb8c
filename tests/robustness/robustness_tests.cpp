// Stored state that is damaged on disk: the program must keep working and lose nothing else.
#include "robustness_fixture.h"

#include "database/db_connection.h"
#include "database/streak_db.h"
#include "models/user.h"
#include "settle.h"
#include "support/prefs/preference_file.h"
#include "support/prefs/prefs_handler.h"
#include "test_registry.h"
#include "util/core/app_paths.h"
#include "util/core/log.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using wf::test::FileSizeLimit;

namespace {
// Puts damaged, half-written or refused files in the way of the preference store and of a database
// connection, then checks that nothing readable is lost and that work can go on. The preference
// tests share one static store, so each takes a fresh data folder and plants its bytes before the
// store is opened. They then close and open it again, so that the answers come from the disk and
// not from memory. The database test uses a temporary folder and a connection of its own, apart
// from that store.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// A failed QVERIFY here returns from this helper only, so the calling test runs on, though it is
// marked as failed. The file is closed on return, so the bytes are in place before the caller
// opens the store.
void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}
QString prefsPath() { return wf::AppPaths::appSupportFile(wf::PrefsHandler::kFileName); }

// Closing comes first, so that init() has to read the file again; without it a value held only in
// memory could pass for a stored one.
void reopenPrefs() {
  wf::PrefsHandler::closeForTests();
  WF_FINISH(wf::PrefsHandler::init());
}

}  // namespace

class StoredStateRobustnessTest : public QObject {
  Q_OBJECT

 private slots:
  void damagedPreferenceFileIsKeptAndStoreWorks_data() {
    QTest::addColumn<QByteArray>("damaged");
    QTest::newRow("truncated") << QByteArray("{\"user\":\"{\\\"name\\\":\\\"Ada");
    // The length is given because the first byte is zero: taken as a C string, this would end at
    // once and repeat the empty row.
    QTest::newRow("garbage") << QByteArray("\x00\xff\x13garbage\x80", 11);
    // Valid JSON, but with an array at the top where the store keeps an object, so parsing alone
    // does not reveal the damage.
    QTest::newRow("not an object") << QByteArray("[1,2,3]");
    QTest::newRow("empty") << QByteArray("");
  }
  void damagedPreferenceFileIsKeptAndStoreWorks() {
    QFETCH(QByteArray, damaged);
    wf::test::freshDataDir("prefs_damaged");
    const QString path = wf::AppPaths::appSupportFile(wf::PrefsHandler::kFileName);
    writeAll(path, damaged);

    wf::PrefsHandler::closeForTests();
    WF_FINISH(wf::PrefsHandler::init());
    QVERIFY(wf::PrefsHandler::isOpen());
    QVERIFY(!wf::PrefsHandler::getUser().has_value());
    QVERIFY(!wf::PrefsHandler::hasPendingExam());

    wf::PrefsHandler::saveUser(wf::User("Ada", "08000000000", "ada"));
    QCOMPARE(wf::PrefsHandler::getUser()->username, QString("ada"));
    // The unreadable bytes survive beside the new file (an empty file holds nothing to keep).
    if (!damaged.isEmpty()) QCOMPARE(readAll(path + ".damaged"), damaged);

    // The save above was read back from the open store; only a second opening shows that it
    // reached the file in place of the damaged one.
    wf::PrefsHandler::closeForTests();
    WF_FINISH(wf::PrefsHandler::init());
    QCOMPARE(wf::PrefsHandler::getUser()->username, QString("ada"));
    wf::PrefsHandler::closeForTests();
  }

  void fullDiskKeepsThePreferenceFileAndSaysSo_data() {
    QTest::addColumn<QString>("write");
    QTest::newRow("user") << "user";
    QTest::newRow("unfinished exam") << "exam";
    QTest::newRow("settings") << "settings";
    QTest::newRow("app state") << "state";
  }
  void fullDiskKeepsThePreferenceFileAndSaysSo() {
    QFETCH(QString, write);
    wf::test::freshDataDir("prefs_full");
    reopenPrefs();
    QVERIFY(wf::PrefsHandler::saveUser(wf::User("Ada", "08000000000", "ada")));
    QVERIFY(wf::PrefsHandler::setAppState("resumed"));
    const QByteArray before = readAll(prefsPath());
    QVERIFY(!before.isEmpty());

    // Starts as true so that a row whose name matches no branch below fails the check instead of
    // passing without a write.
    bool stored = true;
    wf::LogCapture logs;
    {
      // The limit lasts until the end of this block, so the later save has room again. Every write
      // below outgrows it: the app state goes from the 7 letters of "resumed" to 400, which is 393
      // bytes more than the file may hold.
      FileSizeLimit limit(rlim_t(before.size()));  // the current size: any larger file fails
      QVERIFY(limit.active());
      const QString longer(400, QChar('x'));
      if (write == "user") stored = wf::PrefsHandler::saveUser(wf::User(longer, "08000000000", "ada"));
      if (write == "exam") stored = wf::PrefsHandler::saveExamJson(wf::Json{{"reference", longer.toStdString()}});
      if (write == "settings")
        stored = wf::PrefsHandler::setSetting(wf::Json{{"is_first_launch", false}, {"x", longer.toStdString()}});
      if (write == "state") stored = wf::PrefsHandler::setAppState(longer);
    }
    QVERIFY2(!stored, "a write the disk refused must not report success");
    QCOMPARE(readAll(prefsPath()), before);  // byte for byte
    QVERIFY(logs.contains("Preferences: could not write"));
    // The pattern needs something after the second dot, so it passes over the preference file
    // itself and finds partial files or set-aside copies left by the refused write.
    const QStringList left = QDir(wf::AppPaths::appSupportDir()).entryList({"preferences.json.*"}, QDir::Files);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));

    reopenPrefs();
    QCOMPARE(wf::PrefsHandler::getUser()->name, QString("Ada"));
    QCOMPARE(wf::PrefsHandler::getAppState(), std::optional<QString>("resumed"));
    QVERIFY(wf::PrefsHandler::saveUser(wf::User("Ada Obi", "08000000000", "ada")));  // room again: written
    reopenPrefs();
    QCOMPARE(wf::PrefsHandler::getUser()->name, QString("Ada Obi"));
    wf::PrefsHandler::closeForTests();
  }

  void unfinishedWritesAreRemovedAtOpen() {
    wf::test::freshDataDir("prefs_leftovers");
    reopenPrefs();
    QVERIFY(wf::PrefsHandler::setAppState("paused"));
    // Closed before the leftovers are planted, since it is the next opening that has to clear them
    // away.
    wf::PrefsHandler::closeForTests();
    const QString dir = wf::AppPaths::appSupportDir();
    writeAll(prefsPath() + ".Ab12Cd", "{\"half");  // what a killed write leaves
    writeAll(prefsPath() + ".x9Y8z7", "");
    // Shares the file's name as a prefix with the two leftovers, but holds set-aside data: the
    // clearing must not take everything that begins like the preference file.
    writeAll(prefsPath() + ".damaged", "kept");
    WF_FINISH(wf::PrefsHandler::init());
    QCOMPARE(wf::PrefsHandler::getAppState(), std::optional<QString>("paused"));
    QVERIFY(!QFile::exists(prefsPath() + ".Ab12Cd"));
    QVERIFY(!QFile::exists(prefsPath() + ".x9Y8z7"));
    QCOMPARE(readAll(prefsPath() + ".damaged"), QByteArray("kept"));
    wf::PrefsHandler::closeForTests();
  }

  void valueOfTheWrongShapeIsKeptBesideTheFile_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("user as an array") << "user"
                                      << "[\"Ada\",\"08000000000\"]";
    QTest::newRow("user not JSON") << "user"
                                   << "{\"name\":\"Ada";
    QTest::newRow("user without phone") << "user"
                                        << "{\"name\":\"Ada\",\"username\":\"ada\"}";
    QTest::newRow("reminders as a number") << "reminders"
                                           << "7";
    QTest::newRow("exam as text") << "active_exam"
                                  << "\"exam\"";
  }
  void valueOfTheWrongShapeIsKeptBesideTheFile() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    wf::test::freshDataDir("prefs_shape");
    wf::Json seeded = wf::Json::object();
    seeded["app_state"] = "resumed";
    // Each value is stored as text that itself holds JSON, so the reminders row gives
    // "reminders":"7" in the file. The outer object stays valid and only the inner text has the
    // wrong shape.
    seeded[key.toStdString()] = text.toStdString();
    writeAll(prefsPath(), QByteArray::fromStdString(seeded.dump()));
    reopenPrefs();
    // The getter for the damaged key runs before the copy is looked for, and must answer as if
    // nothing were stored.
    if (key == "user") QVERIFY(!wf::PrefsHandler::getUser());
    if (key == "reminders") QVERIFY(wf::PrefsHandler::getReminders().empty());
    if (key == "active_exam") QVERIFY(!wf::PrefsHandler::getExamJson());
    const QString copy = wf::PreferenceFile::damagedValuePath(prefsPath(), key);
    QCOMPARE(QString::fromUtf8(readAll(copy)), text);
    reopenPrefs();  // the value is gone from the store, its copy stays
    // The closing quote ends the name, so looking for user" does not match a longer name such as
    // username.
    QVERIFY(!readAll(prefsPath()).contains(key.toUtf8() + "\""));
    QCOMPARE(QString::fromUtf8(readAll(copy)), text);
    // One bad value costs only itself: its neighbour in the same file is still read.
    QCOMPARE(wf::PrefsHandler::getAppState(), std::optional<QString>("resumed"));
    wf::PrefsHandler::closeForTests();
  }

  // Here the user is a JSON object and not text holding JSON. The whole file is then set aside
  // byte for byte, while the entries that are text still load.
  void valueThatIsNoTextKeepsTheWholeFile() {
    wf::test::freshDataDir("prefs_not_text");
    const QByteArray bytes = "{\"app_state\":\"paused\",\"user\":{\"name\":\"Ada\"}}";
    writeAll(prefsPath(), bytes);
    reopenPrefs();
    QCOMPARE(wf::PrefsHandler::getAppState(), std::optional<QString>("paused"));
    QCOMPARE(readAll(prefsPath() + ".damaged"), bytes);
    wf::PrefsHandler::closeForTests();
  }

  void fileThatIsNotADatabaseFailsStatementsAndStaysUntouched() {
    QTemporaryDir dir;
    const QString path = dir.filePath("drift_app.db");
    QByteArray garbage;
    for (int i = 0; i < 512; ++i) garbage.append(char((i * 37) & 0xff));
    writeAll(path, garbage);

    wf::db::DbConnection connection([path] { return path; });
    // The call itself is not expected to throw: the error comes out when the future is waited for
    // or its result is read, so both of those stand inside the try.
    auto last = wf::StreakDb(&connection).last();
    bool failed = false;
    try {
      WF_FINISH(last);
      (void)last.result();
    } catch (const std::exception&) {
      failed = true;
    }
    QVERIFY2(failed, "a statement on a file that is not a database must fail, not succeed empty");
    // A later statement fails the same way, and the file is never rewritten or dropped.
    auto create = wf::StreakDb(&connection).create(wf::Streak{});
    QVERIFY_THROWS_EXCEPTION(std::exception, WF_FINISH(create));
    // Compared after a read and a write have both failed, so neither may have put a new database
    // in the file's place.
    QCOMPARE(readAll(path), garbage);
  }
};

WF_REGISTER_TEST(StoredStateRobustnessTest)
#include "robustness_tests.moc"
