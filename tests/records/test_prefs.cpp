// The preference store: persistence, atomic writes, repair of unreadable values, the closed
// store, the unfinished exam, reminders and settings.
#include "test_registry.h"

#include "settle.h"
#include "support/prefs/preference_file.h"
#include "support/prefs/prefs_handler.h"
#include "support/prefs/settings_prefs_handler.h"
#include "util/core/app_paths.h"
#include "util/core/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <vector>

using wf::Json;
using wf::PrefsHandler;

namespace {

// Runs the preference store against a real file in a fresh data directory and checks both what the
// getters return and what the file holds. Most tests follow one path: put values in place through
// the setters or by writing the file directly, open the store with PrefsHandler::init, then read
// back, often after reopen has imitated a restart. The two handlers and the commit hook of
// PreferenceFile keep state for the whole process, so that state is reset around each test. A file
// seeded by hand has to be written before the store is opened, or be followed by reopen, to be
// seen.
QString storePath() { return wf::AppPaths::appSupportFile(PrefsHandler::kFileName); }

// A missing or unopenable file gives the same empty array as an empty one, so a test that compares
// two readings should first know that the earlier one held something.
QByteArray readStoreFile() {
  QFile f(storePath());
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the store file as a previous run left it: key -> text.
void seedStore(const Json& values) {
  // QVERIFY returns from this helper and not from the calling test: a failed open is recorded as a
  // failure, yet the caller still runs on. The file is flushed and closed when f goes out of
  // scope, so the bytes are complete before the caller opens the store.
  QFile f(storePath());
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(wf::dumpJson(values).toUtf8());
}

// A new run: forget what is open and open the file again.
void reopen() {
  // Both handlers are cleared before init, so a value read afterwards has to come from the file
  // and not from memory left by the earlier run.
  PrefsHandler::closeForTests();
  wf::SettingsPrefsHandler::instance().resetForTests();
  WF_FINISH(PrefsHandler::init());
}

// The subjects member holds nothing at first; emplace must come before the put that goes through
// the arrow.
wf::User ada() {
  wf::User u("Ada Obi", "0803", "ada");
  u.subjects.emplace();
  u.subjects->put("3", "ENG");
  return u;
}

// A stored exam with a null id and no courses. It is handled as plain JSON, so these tests need no
// real exam type.
Json examJson() { return wf::parseJson(std::string(R"({"id":null,"duration":60,"exam_courses":[]})")); }

}  // namespace

// Qt Test calls init before and cleanup after each test function, and again for each row of a
// table. A slot ending in _data fills the table for the slot of the same name and is not run as a
// test itself.
class PrefsTest : public QObject {
  Q_OBJECT

 private slots:
  // Leaves the store closed on purpose: each test opens it when its file is ready, and the
  // closed-store test never does so before its first checks.
  void init() {
    wf::test::freshDataDir("prefs");
    PrefsHandler::closeForTests();
    wf::SettingsPrefsHandler::instance().resetForTests();
  }

  // Also runs when a failed check has made the test return early, so a commit hook still installed
  // at that point cannot reach the next test. One of the hooks holds a reference to a local
  // variable and must not outlive its test.
  void cleanup() {
    wf::PreferenceFile::setBeforeCommitForTests({});
    PrefsHandler::closeForTests();
    wf::SettingsPrefsHandler::instance().resetForTests();
  }

  void valuesSurviveAReopen() {
    WF_FINISH(PrefsHandler::init());
    PrefsHandler::saveUser(ada());
    PrefsHandler::saveExamJson(examJson());
    PrefsHandler::setAppState("paused");
    wf::Reminders reminders;
    // Both entries have weekday 3 and differ just in their time, so a store that kept one reminder
    // per weekday would lose one here.
    reminders.put("3", {{3, 1710000000000}, {3, 1710003600000}});
    PrefsHandler::updateReminders(reminders);
    WF_FINISH(wf::SettingsPrefsHandler::instance().setFirstLaunch());

    reopen();
    // Comparing the dumped text covers each field the writer puts out and shows both versions when
    // they differ.
    QCOMPARE(wf::dumpJson(PrefsHandler::getUser()->toJson()), wf::dumpJson(ada().toJson()));
    QCOMPARE(wf::dumpJson(*PrefsHandler::getExamJson()), wf::dumpJson(examJson()));
    // Wrapping the expected text in an optional keeps an absent value apart from an empty one.
    QCOMPARE(PrefsHandler::getAppState(), std::optional<QString>("paused"));
    QVERIFY(PrefsHandler::getReminders() == reminders);
    QCOMPARE(wf::SettingsPrefsHandler::instance().isFirstLaunch().result(), false);
  }

  // A disk that fails once the new file is written: the write is reported failed, the previous
  // file stays whole and readable, and the next write puts every value in the file.
  void lateFailureKeepsTheOldFileAndTheNextWriteHeals() {
    WF_FINISH(PrefsHandler::init());
    PrefsHandler::setAppState("resumed");
    // The baseline must not be empty: two failed readings would also compare equal further down
    // and prove nothing.
    const QByteArray before = readStoreFile();
    QVERIFY(!before.isEmpty());

    // The hook is called after the new file is written and before it takes the old one's place;
    // returning false makes the write fail at that point.
    wf::PreferenceFile::setBeforeCommitForTests([] { return false; });
    wf::LogCapture logs;
    QVERIFY(!PrefsHandler::saveUser(ada()));
    // Removed before the checks, so that the later setAppState can commit.
    wf::PreferenceFile::setBeforeCommitForTests({});
    QVERIFY(logs.contains("could not write"));
    // Just the end of the message is compared, which leaves its opening words free to change; on a
    // mismatch the whole text is printed.
    QVERIFY2(PrefsHandler::lastWriteFailure().endsWith("Details: the disk did not keep the new file"),
             qPrintable(PrefsHandler::lastWriteFailure()));
    QCOMPARE(readStoreFile(), before);
    QVERIFY(!PrefsHandler::getUser());  // what the run goes on with is what the file holds
    // The pattern asks for a dot after the file name, so the store file itself does not match,
    // while a leftover working file beside it would.
    const QStringList left = QFileInfo(storePath()).dir().entryList({"preferences.json.*"}, QDir::Files);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));

    QVERIFY(PrefsHandler::setAppState("paused"));
    QVERIFY(readStoreFile() != before);
    // A successful write also clears the message kept from the failed one.
    QVERIFY(PrefsHandler::lastWriteFailure().isEmpty());
    reopen();
    QCOMPARE(PrefsHandler::getAppState(), std::optional<QString>("paused"));
  }

  // A write reported done is in its place: the new file was made to last before it replaced
  // the old one, and before the write returned.
  void aWriteReportedDoneIsInTheFile() {
    WF_FINISH(PrefsHandler::init());
    // The first round has no earlier file to replace, so the hook reads an empty array; rounds two
    // and three replace an existing file.
    for (int i = 1; i <= 3; ++i) {
      QByteArray atSync;
      // The hook looks at the store file in the middle of a write. In round 2 it must still find
      // the state "1"; finding "2" would mean the old file had been overwritten in place. It
      // writes into atSync by reference, so it is taken out again before the round ends.
      wf::PreferenceFile::setBeforeCommitForTests([&] {
        atSync = readStoreFile();
        return true;
      });
      QVERIFY(PrefsHandler::setAppState(QString::number(i)));
      wf::PreferenceFile::setBeforeCommitForTests({});
      const QByteArray after = readStoreFile();
      QVERIFY2(!atSync.contains(QString("\"app_state\":\"%1\"").arg(i).toUtf8()), atSync.constData());
      // The empty default makes a missing key show up as a failed comparison.
      QCOMPARE(QString::fromStdString(wf::parseJson(after).value("app_state", std::string())), QString::number(i));
    }
    const QStringList left = QFileInfo(storePath()).dir().entryList({"preferences.json.*"}, QDir::Files);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
  }

  // A file over the cap is set aside unread; one at the cap takes every write and keeps its
  // large value (what a write costs is in bench/prefs).
  void writesNearTheCapKeepEveryValue_data() {
    QTest::addColumn<qint64>("valueBytes");  // of the one large value in the file
    QTest::addColumn<bool>("setAside");
    // The cast is there for the column's type, as a row must stream exactly the type its column
    // declares; the product itself would fit an int.
    QTest::newRow("a 50 MB value") << qint64(50) * 1024 * 1024 << true;
    // The text around the value takes 32 bytes, so the file starts 32 bytes below the cap. Writing
    // "resumed" in place of "paused" adds one byte and still fits.
    QTest::newRow("a value filling the cap") << wf::PreferenceFile::kMaxFileBytes - 64 << false;
  }
  void writesNearTheCapKeepEveryValue() {
    QFETCH(qint64, valueBytes);
    QFETCH(bool, setAside);
    {
      // The enclosing block closes the file, and so flushes it, before init reads it.
      QFile f(storePath());
      QVERIFY(f.open(QIODevice::WriteOnly));
      const QByteArray bytes = "{\"app_state\":\"paused\",\"kept\":\"" + QByteArray(valueBytes, 'x') + "\"}";
      QCOMPARE(f.write(bytes), bytes.size());
    }
    WF_FINISH(PrefsHandler::init());
    // An oversized file is moved to a name ending in ".damaged" and the store starts empty, so
    // app_state is absent; otherwise it is read as usual.
    QCOMPARE(QFile::exists(storePath() + ".damaged"), setAside);
    QCOMPARE(PrefsHandler::getAppState().has_value(), !setAside);

    // The last round has i = 9, which is odd, so "resumed" is the state expected after the reopen.
    for (int i = 0; i < 10; ++i) QVERIFY(PrefsHandler::setAppState(i % 2 ? "resumed" : "paused"));
    // The writes wrote the whole file, the large value with them.
    QCOMPARE(readStoreFile().size() > valueBytes, !setAside);
    reopen();
    QCOMPARE(PrefsHandler::getAppState(), std::optional<QString>("resumed"));
  }

  // The store never writes a file it would not read again.
  void writeBeyondTheCapIsRefused() {
    WF_FINISH(PrefsHandler::init());
    QVERIFY(PrefsHandler::setAppState("paused"));
    const QByteArray before = readStoreFile();
    // The value alone is as long as the cap, so the key and the punctuation around it push the
    // file over.
    QVERIFY(!PrefsHandler::setAppState(QString(int(wf::PreferenceFile::kMaxFileBytes), 'x')));
    QVERIFY2(PrefsHandler::lastWriteFailure().endsWith("Details: the saved details would be larger than 1 MB"),
             qPrintable(PrefsHandler::lastWriteFailure()));
    QCOMPARE(readStoreFile(), before);
    // The refused value must not linger in memory either: the getter agrees with the file.
    QCOMPARE(PrefsHandler::getAppState(), std::optional<QString>("paused"));
  }

  // Each text is what the store holds under the key, itself meant to be JSON. The rows go from
  // broken syntax through valid JSON of the wrong kind to an object that lacks a required member.
  void unreadableValueIsRemoved_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("user not JSON") << "user"
                                   << "{not json";
    QTest::newRow("user not an object") << "user"
                                        << "[1]";
    QTest::newRow("user without phone") << "user"
                                        << R"({"name":"A","username":"a"})";
    QTest::newRow("reminders not JSON") << "reminders"
                                        << "x";
    QTest::newRow("reminders value not a list") << "reminders"
                                                << R"({"1":5})";
    QTest::newRow("reminder without time") << "reminders"
                                           << R"({"1":[{"weekday":1}]})";
    QTest::newRow("settings not an object") << "settings"
                                            << "true";
    QTest::newRow("exam not JSON") << "active_exam"
                                   << "{";
  }

  void unreadableValueIsRemoved() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    Json seeded = Json::object();
    // A sound neighbour of the bad value, checked at the end to show that the repair removes one
    // key and not the whole file.
    seeded["app_state"] = "resumed";
    seeded[key.toStdString()] = text;
    seedStore(seeded);
    WF_FINISH(PrefsHandler::init());

    // Capturing starts after init, so the removal has to be logged by the getter below: a bad
    // value is found when it is read, not when the store opens.
    wf::LogCapture logs;
    if (key == "user") QVERIFY(!PrefsHandler::getUser());
    if (key == "reminders") QVERIFY(PrefsHandler::getReminders().empty());
    if (key == "settings") QCOMPARE(wf::dumpJson(PrefsHandler::getSettings()), QString("{}"));
    if (key == "active_exam") QVERIFY(!PrefsHandler::getExamJson());
    QVERIFY(logs.contains("removed the unreadable value of \"" + key + "\""));
    // Texts of one or two characters, such as "x", are exempt because they can turn up in a log
    // line by chance.
    QVERIFY2(!logs.contains(text) || text.size() < 3, "the stored value reached the log");

    reopen();
    // Reading the file itself shows that the removal was written and did not just hide the value
    // in memory.
    const Json onDisk = wf::parseJson(readStoreFile());
    QVERIFY(!onDisk.contains(key.toStdString()));
    QCOMPARE(onDisk["app_state"].get<std::string>(), std::string("resumed"));
  }

  void nonBooleanFirstLaunchIsRepaired() {
    Json seeded = Json::object();
    seeded["settings"] = R"({"is_first_launch":"no","theme":1})";
    seedStore(seeded);
    WF_FINISH(PrefsHandler::init());
    // A value that is not a boolean counts as unset, which means a first launch. The key is then
    // dropped from the settings while its neighbour "theme" stays, as the check after the reopen
    // shows.
    QCOMPARE(wf::SettingsPrefsHandler::instance().isFirstLaunch().result(), true);
    reopen();
    QCOMPARE(wf::dumpJson(PrefsHandler::getSettings()), QString(R"({"theme":1})"));
  }

  // An exam that the exam reader refuses is removed too.
  void examRefusedByItsReaderIsRemoved() {
    // getExam takes the exam type as a parameter and builds it with fromJson. Here reqInt throws
    // on a duration of "long", which must come back as no exam.
    struct StrictExam {
      static StrictExam fromJson(const Json& j) {
        wf::JsonReader r(j, "Exam");
        r.reqInt("duration");
        return {};
      }
    };
    WF_FINISH(PrefsHandler::init());
    // Saving does not look inside the JSON; the refusal comes when getExam reads it.
    PrefsHandler::saveExamJson(wf::parseJson(std::string(R"({"duration":"long"})")));
    QVERIFY(!PrefsHandler::getExam<StrictExam>());
    QVERIFY(!PrefsHandler::hasPendingExam());
  }

  // Relies on init having left the store closed. Getters fall back to absent, empty or first
  // launch, and the three writes must not create a file.
  void closedStoreReadsAbsentAndDropsWrites() {
    QVERIFY(!PrefsHandler::isOpen());
    QVERIFY(!PrefsHandler::getUser());
    QVERIFY(!PrefsHandler::getExamJson());
    QVERIFY(!PrefsHandler::hasPendingExam());
    QVERIFY(PrefsHandler::getReminders().empty());
    QVERIFY(PrefsHandler::getSettings().empty());
    QVERIFY(!PrefsHandler::getAppState());
    QCOMPARE(wf::SettingsPrefsHandler::instance().isFirstLaunch().result(), true);
    PrefsHandler::saveUser(ada());
    PrefsHandler::saveExamJson(examJson());
    PrefsHandler::setAppState("paused");
    QVERIFY(!QFile::exists(storePath()));

    // Opening afterwards shows that the writes were dropped and not held back until a file was
    // available.
    reopen();
    QVERIFY(!PrefsHandler::getUser());
    QVERIFY(!PrefsHandler::hasPendingExam());
    QVERIFY(!PrefsHandler::getAppState());
  }

  void pendingExam_data() {
    QTest::addColumn<QVariant>("stored");  // invalid: key absent
    QTest::addColumn<bool>("pending");
    QTest::newRow("absent") << QVariant() << false;
    QTest::newRow("empty text") << QVariant("") << false;
    QTest::newRow("any text, not decoded") << QVariant("x") << true;
    QTest::newRow("an exam") << QVariant(wf::dumpJson(examJson())) << true;
  }

  void pendingExam() {
    QFETCH(QVariant, stored);
    QFETCH(bool, pending);
    Json seeded = Json::object();
    // An invalid QVariant leaves the key out, while QVariant("") stores an empty text; both must
    // read as not pending.
    if (stored.isValid()) seeded["active_exam"] = stored.toString();
    seedStore(seeded);
    WF_FINISH(PrefsHandler::init());
    QCOMPARE(PrefsHandler::hasPendingExam(), pending);
  }

  void saveAndRemoveExam() {
    WF_FINISH(PrefsHandler::init());
    PrefsHandler::saveExamJson(examJson());
    QVERIFY(PrefsHandler::hasPendingExam());
    PrefsHandler::removeExam();
    QVERIFY(!PrefsHandler::getExamJson());
    QVERIFY(!PrefsHandler::hasPendingExam());
  }

  void remindersKeepStoredOrder() {
    Json seeded = Json::object();
    // Neither level is sorted: key "3" stands before "1", and the later time stands first, so any
    // sorting would change the result. The first time is written with a fraction of zero and must
    // still read as a whole number, and the empty list must keep its key.
    seeded["reminders"] = R"({"3":[{"weekday":3,"time":1710000000000.0},{"weekday":3,"time":1700000000000}],"1":[]})";
    seedStore(seeded);
    WF_FINISH(PrefsHandler::init());
    const wf::Reminders r = PrefsHandler::getReminders();
    QCOMPARE(r.keys(), (std::vector<QString>{"3", "1"}));
    // The key comparison above ends the test if "3" is missing, so find has an entry to give here.
    // The reference stays valid because r is a local that outlives it.
    const auto& three = *r.find("3");
    QCOMPARE(three.size(), std::size_t(2));
    QCOMPARE(three[0].time, qint64(1710000000000));
    QCOMPARE(three[1].time, qint64(1700000000000));
    QVERIFY(r.find("1")->empty());
  }

  void firstLaunchWritesTheSettingsObject() {
    WF_FINISH(PrefsHandler::init());
    auto& settings = wf::SettingsPrefsHandler::instance();
    QCOMPARE(settings.isFirstLaunch().result(), true);
    WF_FINISH(settings.setFirstLaunch());
    QCOMPARE(settings.isFirstLaunch().result(), false);
    const Json onDisk = wf::parseJson(readStoreFile());
    // The settings are stored as a text that holds JSON, not as a nested object, hence the string
    // read before the comparison.
    QCOMPARE(QString::fromStdString(onDisk["settings"].get<std::string>()), QString(R"({"is_first_launch":false})"));
  }

  void appStateStoredAsGiven() {
    WF_FINISH(PrefsHandler::init());
    PrefsHandler::setAppState("paused");
    QCOMPARE(PrefsHandler::getAppState(), std::optional<QString>("paused"));
  }

  // A file that is not a JSON object, or holds non-text values, does not stop the store.
  void damagedFileStartsClean() {
    QFile f(storePath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The length is given because the text starts with a zero byte, which would end an ordinary C
    // string at once: one zero byte plus seven letters makes 8.
    f.write("\x00garbage", 8);
    f.close();
    wf::LogCapture logs;
    WF_FINISH(PrefsHandler::init());
    QVERIFY(PrefsHandler::isOpen());
    QVERIFY(!PrefsHandler::getAppState());
    PrefsHandler::setAppState("resumed");
    reopen();
    QCOMPARE(PrefsHandler::getAppState(), std::optional<QString>("resumed"));

    Json seeded = Json::object();
    // A number where the store keeps texts: this key reads as absent, while the user beside it is
    // still returned.
    seeded["app_state"] = 5;
    seeded["user"] = wf::dumpJson(ada().toJson());
    seedStore(seeded);
    // The file was replaced behind an open store, so it has to be opened again for the new content
    // to be seen.
    reopen();
    QVERIFY(!PrefsHandler::getAppState());
    QVERIFY(PrefsHandler::getUser());
  }
};

// The class is declared in a source file, so its generated Qt code has to be included below, after
// the class.
WF_REGISTER_TEST(PrefsTest)
#include "test_prefs.moc"
