// Stored state that is damaged on disk: the program must keep working and lose nothing else.
#include "database/db_connection.h"
#include "database/streak_db.h"
#include "models/user.h"
#include "support/prefs/prefs_handler.h"
#include "test_registry.h"
#include "util/core/app_paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}
}  // namespace

class StoredStateRobustnessTest : public QObject {
  Q_OBJECT

 private slots:
  void damagedPreferenceFileIsKeptAndStoreWorks_data() {
    QTest::addColumn<QByteArray>("damaged");
    QTest::newRow("truncated") << QByteArray("{\"user\":\"{\\\"name\\\":\\\"Ada");
    QTest::newRow("garbage") << QByteArray("\x00\xff\x13garbage\x80", 11);
    QTest::newRow("not an object") << QByteArray("[1,2,3]");
    QTest::newRow("empty") << QByteArray("");
  }
  void damagedPreferenceFileIsKeptAndStoreWorks() {
    QFETCH(QByteArray, damaged);
    wf::test::freshDataDir("prefs_damaged");
    const QString path = wf::AppPaths::appSupportFile(wf::PrefsHandler::kFileName);
    writeAll(path, damaged);

    wf::PrefsHandler::closeForTests();
    wf::PrefsHandler::init().waitForFinished();
    QVERIFY(wf::PrefsHandler::isOpen());
    QVERIFY(!wf::PrefsHandler::getUser().has_value());
    QVERIFY(!wf::PrefsHandler::hasPendingExam());

    wf::PrefsHandler::saveUser(wf::User("Ada", "08000000000", "ada"));
    QCOMPARE(wf::PrefsHandler::getUser()->username, QString("ada"));
    // The unreadable bytes survive beside the new file (an empty file holds nothing to keep).
    if (!damaged.isEmpty()) QCOMPARE(readAll(path + ".damaged"), damaged);

    wf::PrefsHandler::closeForTests();
    wf::PrefsHandler::init().waitForFinished();
    QCOMPARE(wf::PrefsHandler::getUser()->username, QString("ada"));
    wf::PrefsHandler::closeForTests();
  }

  void fileThatIsNotADatabaseFailsStatementsAndStaysUntouched() {
    QTemporaryDir dir;
    const QString path = dir.filePath("drift_app.db");
    QByteArray garbage;
    for (int i = 0; i < 512; ++i) garbage.append(char((i * 37) & 0xff));
    writeAll(path, garbage);

    wf::db::DbConnection connection([path] { return path; });
    auto last = wf::StreakDb(&connection).last();
    bool failed = false;
    try {
      last.waitForFinished();
      (void)last.result();
    } catch (const std::exception&) {
      failed = true;
    }
    QVERIFY2(failed, "a statement on a file that is not a database must fail, not succeed empty");
    // A later statement fails the same way, and the file is never rewritten or dropped.
    auto create = wf::StreakDb(&connection).create(wf::Streak{});
    QVERIFY_THROWS_EXCEPTION(std::exception, create.waitForFinished());
    QCOMPARE(readAll(path), garbage);
  }
};

WF_REGISTER_TEST(StoredStateRobustnessTest)
#include "robustness_tests.moc"
