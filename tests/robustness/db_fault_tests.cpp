// The database under contention and after interruptions: two connections on one file, a
// migration cut short, and the answers of an exam stored together with the cache they change.
#include "robustness_fixture.h"

#include "database/cache/cache_db.h"
#include "database/cache/cache_handler.h"
#include "database/db_connection.h"
#include "database/exam_result_db.h"
#include "database/question_attempt_db.h"
#include "database/schema_migration.h"
#include "database/tables.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace wf;
using namespace wf::db;
using namespace wf::test;

namespace {

qint64 countRows(DbConnection& conn, const QString& table) {
  auto f = conn.run([table](Database& db) {
    Statement st = db.sqlite().prepare("SELECT COUNT(*) FROM " + quoteIdentifier(table) + ";");
    st.step();
    return std::get<qint64>(st.column(0));
  });
  WF_FINISH(f);
  return f.result();
}

void writeVersionOneFile(const QString& path, const QString& legacy) {
  SqliteDb old(path);
  old.exec("CREATE TABLE IF NOT EXISTS exam_result (id INTEGER PRIMARY KEY, legacy TEXT);");
  Statement st = old.prepare("INSERT INTO exam_result (legacy) VALUES (?);");
  st.bind(1, legacy);
  st.runToEnd();
  old.setUserVersion(1);
}

QStringList backupsBeside(const QString& path) {
  return QDir(QFileInfo(path).absolutePath()).entryList({QFileInfo(path).fileName() + ".v*"}, QDir::Files, QDir::Name);
}

}  // namespace

class DatabaseFaultTest : public QObject {
  Q_OBJECT

 private slots:
  // Two connections of one process on one file (a second copy of the program, or a reader)
  // wait for each other instead of failing with "database is locked".
  void twoConnectionsOnOneFileStoreEverySave() {
    const QString path = freshDataDir("two_connections") + "/support/drift_app.db";
    DbConnection first([path] { return path; });
    DbConnection second([path] { return path; });
    constexpr int kSaves = 50;
    std::vector<QFuture<void>> saves;
    for (int i = 0; i < kSaves; ++i) {
      for (DbConnection* conn : {&first, &second}) {
        const QString ref = QString("%1-%2").arg(conn == &first ? "a" : "b").arg(i);
        const int base = (conn == &first ? 0 : 100000) + i * 10;
        saves.push_back(ExamResultDb(conn).createExamResultAndChildren(faultResult(ref)));
        saves.push_back(QuestionAttemptDb(conn).saveAnswers({faultAnswer(base + 1), faultAnswer(base + 2)}, {10, 11}));
      }
    }
    QStringList failures;
    for (auto& f : saves) {
      const QString failure = failureOf(f);
      if (!failure.isEmpty()) failures << failure;
    }
    QVERIFY2(failures.isEmpty(),
             qPrintable(QString("%1 saves failed, first: %2").arg(failures.size()).arg(failures.value(0))));
    QCOMPARE(countRows(first, "exam_result"), qint64(2 * kSaves));
    QCOMPARE(countRows(second, "exam_course_result"), qint64(2 * 2 * kSaves));
    QCOMPARE(countRows(first, "question_attempt"), qint64(2 * 2 * kSaves));
  }

  // A migration killed after its copy and before its commit runs again at the next start: it
  // must find that copy, not write one more full-size copy each time.
  void interruptedMigrationReusesItsBackup_data() {
    QTest::addColumn<bool>("changedSince");
    QTest::addColumn<bool>("onlyPartial");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("same file") << false << false << QStringList{"drift_app.db.v1.bak"};
    QTest::newRow("file changed since") << true << false << QStringList{"drift_app.db.v1.2.bak", "drift_app.db.v1.bak"};
    QTest::newRow("only a cut-short copy") << false << true << QStringList{"drift_app.db.v1.bak"};
  }
  void interruptedMigrationReusesItsBackup() {
    QFETCH(bool, changedSince);
    QFETCH(bool, onlyPartial);
    QFETCH(QStringList, expected);
    const QString path = freshDataDir("migration_again") + "/support/drift_app.db";
    writeVersionOneFile(path, "kept");
    const QString firstCopy = backupPathFor(path, 1);
    {
      SqliteDb sqlite(path);
      if (onlyPartial) {
        QFile partial(firstCopy + ".partial");
        QVERIFY(partial.open(QIODevice::WriteOnly));
        partial.write(QByteArray(4096, 'x'));
      } else {
        sqlite.backupTo(firstCopy);  // what the interrupted run left
      }
    }
    const QByteArray copyBefore = fileBytes(firstCopy);
    if (changedSince) writeVersionOneFile(path, "added later");

    DbConnection conn([path] { return path; });
    QCOMPARE(countRows(conn, "exam_result"), qint64(0));  // rebuilt empty
    QCOMPARE(backupsBeside(path).filter(QRegularExpression("\\.bak$")), expected);
    if (!onlyPartial) QCOMPARE(fileBytes(firstCopy), copyBefore);  // never rewritten or deleted
    // The copy holds the old rows.
    SqliteDb copy(QFileInfo(path).absolutePath() + "/" + expected.last());
    Statement st = copy.prepare("SELECT legacy FROM exam_result ORDER BY id;");
    QVERIFY(st.step());
    QCOMPARE(std::get<QString>(st.column(0)), QString("kept"));
  }

  // When the cache cannot be cleared, the answers are not stored either: an analysis never
  // describes fewer answers than there are.
  void answersAndTheirCacheAreStoredTogether() {
    const QString path = freshDataDir("answers_cache") + "/support/drift_app.db";
    DbConnection conn([path] { return path; });
    CacheHandler cache(conn);
    WF_FINISH(cache.setPerformanceAnalysis({}));
    WF_FINISH(conn.run([](Database& db) {
      db.sqlite().exec(
          "CREATE TRIGGER keep_cache BEFORE DELETE ON \"cache\" BEGIN SELECT RAISE(ABORT, 'disk gone'); END;");
    }));
    const QString failure = failureOf(QuestionAttemptDb(&conn).saveAnswers({faultAnswer(1), faultAnswer(2)}, {10}));
    QVERIFY(failure.contains("disk gone"));
    QCOMPARE(countRows(conn, "question_attempt"), qint64(0));
    QVERIFY(cache.getPerformanceAnalysis().result().has_value());

    WF_FINISH(conn.run([](Database& db) { db.sqlite().exec("DROP TRIGGER keep_cache;"); }));
    QVERIFY(failureOf(QuestionAttemptDb(&conn).saveAnswers({faultAnswer(1), faultAnswer(2)}, {10})).isEmpty());
    QCOMPARE(countRows(conn, "question_attempt"), qint64(2));
    QVERIFY(!cache.getPerformanceAnalysis().result().has_value());
  }

  // An answer that cannot be stored ends the save at its question: the answers before it are
  // kept in order, none after it is stored, the caller gets the error, and the cached analyses
  // (stale now) are gone. An answer to a question answered before is an update: refused, the
  // stored answer stays as it was.
  void failingAnswerEndsTheSaveThere_data() {
    QTest::addColumn<int>("failing");          // question id refused, of 1..5
    QTest::addColumn<bool>("answeredBefore");  // its answer is stored already: the save updates it
    QTest::addColumn<QList<int>>("kept");      // question ids stored, oldest row first
    QTest::newRow("first") << 1 << false << QList<int>{};
    QTest::newRow("middle") << 3 << false << QList<int>{1, 2};
    QTest::newRow("last") << 5 << false << QList<int>{1, 2, 3, 4};
    QTest::newRow("first, answered before") << 1 << true << QList<int>{1};
    QTest::newRow("middle, answered before") << 3 << true << QList<int>{3, 1, 2};
  }
  void failingAnswerEndsTheSaveThere() {
    QFETCH(int, failing);
    QFETCH(bool, answeredBefore);
    QFETCH(QList<int>, kept);
    const QString path = freshDataDir("answer_refused") + "/support/drift_app.db";
    DbConnection conn([path] { return path; });
    CacheHandler cache(conn);
    WF_FINISH(cache.setPerformanceAnalysis({}));
    WF_FINISH(cache.setCoursePerformanceAnalysis(10, {}));
    if (answeredBefore) WF_FINISH(QuestionAttemptDb(&conn).updateOrCreate(faultAnswer(failing)));
    WF_FINISH(conn.run([failing, answeredBefore](Database& db) {
      db.sqlite().exec(QString("CREATE TRIGGER refuse_one BEFORE %1 ON question_attempt WHEN NEW.question_id = %2"
                               " BEGIN SELECT RAISE(ABORT, 'answer refused'); END;")
                           .arg(answeredBefore ? "UPDATE" : "INSERT")
                           .arg(failing));
    }));
    std::vector<QuestionAttempt> answers;
    for (int q = 1; q <= 5; ++q) {
      QuestionAttempt answer = faultAnswer(q);
      answer.attempt = "C";
      answers.push_back(answer);
    }
    const QString failure = failureOf(QuestionAttemptDb(&conn).saveAnswers(answers, {10}));
    QVERIFY2(failure.contains("answer refused"), qPrintable(failure));

    auto stored = conn.run([](Database& db) {
      QList<int> ids;
      QStringList options;
      Statement st = db.sqlite().prepare("SELECT question_id, attempt FROM question_attempt ORDER BY id;");
      while (st.step()) {
        ids << int(std::get<qint64>(st.column(0)));
        options << std::get<QString>(st.column(1));
      }
      return std::pair{ids, options};
    });
    WF_FINISH(stored);
    QCOMPARE(stored.result().first, kept);
    for (int i = 0; i < kept.size(); ++i) QCOMPARE(stored.result().second[i], QString(kept[i] == failing ? "A" : "C"));
    QVERIFY(!cache.getPerformanceAnalysis().result().has_value());
    QVERIFY(!cache.getCoursePerformanceAnalysis(10).result().has_value());
  }

  // A failed opening names the file and the reason; asking again opens a file that has become
  // usable, while a damaged file stays failed and untouched.
  void failedOpeningNamesTheFileAndCanBeRetried() {
    const QString path = freshDataDir("retry_open") + "/support/drift_app.db";
    QVERIFY(QDir().mkpath(path));  // a folder in the way of the file
    DbConnection conn([path] { return path; });
    const QString failure = failureOf(ExamResultDb(&conn).fetchAll());
    QVERIFY2(failure.contains(QDir::toNativeSeparators(path)), qPrintable(failure));
    QVERIFY2(failure.contains("unable to open"), qPrintable(failure));
    QCOMPARE(failureOf(ExamResultDb(&conn).fetchAll()), failure);  // latched until asked

    QVERIFY(QDir().rmdir(path));
    conn.retryOpening();
    QVERIFY(failureOf(ExamResultDb(&conn).createExamResultAndChildren(faultResult("after"))).isEmpty());
    QCOMPARE(countRows(conn, "exam_result"), qint64(1));
  }

  // A file that another connection holds while this one opens it cannot be switched to the
  // write-ahead log: the rollback journal serves, and the connection is not failed for the run.
  void failedWalSwitchLeavesAWorkingConnection() {
    const QString path = freshDataDir("no_wal") + "/support/drift_app.db";
    {
      SqliteDb file(path);
      file.exec("PRAGMA journal_mode = DELETE;");
      for (const TableDef* table : allTables()) file.exec(table->createStatement());
      for (const IndexDef& index : allIndexes()) file.exec(index.createStatement());
      file.setUserVersion(kSchemaVersion);
    }
    auto reader = std::make_unique<SqliteDb>(path);
    reader->exec("BEGIN;");
    Statement hold = reader->prepare("SELECT COUNT(*) FROM exam_result;");
    QVERIFY(hold.step());  // a read transaction stays open: the switch cannot have the file

    DbConnection conn([path] { return path; });
    QCOMPARE(countRows(conn, "exam_result"), qint64(0));
    auto mode = conn.run([](Database& db) {
      Statement st = db.sqlite().prepare("PRAGMA journal_mode;");
      st.step();
      return std::get<QString>(st.column(0));
    });
    WF_FINISH(mode);
    QCOMPARE(mode.result(), QString("delete"));
    hold.runToEnd();
    reader->exec("COMMIT;");
    QVERIFY(failureOf(ExamResultDb(&conn).createExamResultAndChildren(faultResult("no-wal"))).isEmpty());
    QCOMPARE(countRows(conn, "exam_result"), qint64(1));
  }

  void damagedFileStaysFailedOnRetry() {
    const QString path = freshDataDir("retry_damaged") + "/support/drift_app.db";
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i) garbage.append(char((i * 131 + 7) & 0xff));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(garbage);
    f.close();
    DbConnection conn([path] { return path; });
    const QString failure = failureOf(ExamResultDb(&conn).fetchAll());
    QVERIFY2(failure.contains("not a database"), qPrintable(failure));
    conn.retryOpening();
    QCOMPARE(failureOf(ExamResultDb(&conn).fetchAll()), failure);
    QCOMPARE(fileBytes(path), garbage);
  }
};

WF_REGISTER_TEST(DatabaseFaultTest)
#include "db_fault_tests.moc"
#include "settle.h"
