// The typed layer and the connection: statements, defaults, the check before writes, row
// values, lazy single opening, failed opening and the migration of old files.
#include "database/db_connection.h"
#include "database/schema_migration.h"
#include "database/tables.h"
#include "db_fixture.h"
#include "test_registry.h"
#include "util/core/app_paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QTest>

#include <atomic>

using namespace wf::db;
using wf::test::await;
using wf::test::failureOf;
using wf::test::kWaitMs;
using wf::test::TempDb;

namespace {

// Runs as a job on the connection and gives the names in rowid order, which for a freshly built
// file is the order of creation. SQLite adds sqlite_sequence by itself for AUTOINCREMENT columns,
// so it is left out to keep only tables of the schema.
QStringList tableNames(DbConnection& conn) {
  return await(conn.run([](Database& db) {
    QStringList names;
    Statement st = db.sqlite().prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY rowid;");
    while (st.step()) names << std::get<QString>(st.column(0));
    return names;
  }));
}

// Indexes that SQLite makes by itself for UNIQUE or PRIMARY KEY constraints have a null sql text,
// so the condition leaves only those made by a CREATE INDEX statement. The order is unspecified,
// so callers test for a name or for an empty list.
QStringList indexNames(DbConnection& conn) {
  return await(conn.run([](Database& db) {
    QStringList names;
    Statement st = db.sqlite().prepare("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL;");
    while (st.step()) names << std::get<QString>(st.column(0));
    return names;
  }));
}

// An old file: a table of the old schema with one row, under the given user version.
void writeOldFile(const QString& path, qint64 version) {
  SqliteDb old(path);
  // The table shares its name with a current one but has a legacy column. A plain CREATE TABLE IF
  // NOT EXISTS would leave it standing with its row, so the row count tells whether it was
  // replaced or kept.
  old.exec("CREATE TABLE exam_result (id INTEGER PRIMARY KEY, username TEXT, legacy TEXT);");
  old.exec("INSERT INTO exam_result (username, legacy) VALUES ('Ada', 'kept');");
  old.setUserVersion(version);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. Jobs passed to run() hand plain values back through await, and the checks
// stand outside those lambdas: a failing QCOMPARE only returns from the function it is written in,
// so inside a job it would not end the test.
class TestDbLayer : public QObject {
  Q_OBJECT

 private slots:
  void tableStatementsFollowTheSchema() {
    QCOMPARE(ExamResultTable::def().columns.back().name, QString("created_at"));
    const QString create = ExamResultTable::def().createStatement();
    QVERIFY(
        create.startsWith("CREATE TABLE IF NOT EXISTS \"exam_result\" (\"id\" INTEGER NOT NULL PRIMARY KEY "
                          "AUTOINCREMENT, \"event_id\" INTEGER NULL, "));
    // Two 0/1 columns are declared differently: show_result carries a CHECK that limits it to 0
    // and 1, while is_uploaded has just a default. The closing ");" in the expected text also pins
    // created_at as the last column.
    QVERIFY(create.contains(
        ", \"is_uploaded\" INTEGER NOT NULL DEFAULT 0, \"score_percent\" REAL NULL, "
        "\"show_result\" INTEGER NOT NULL DEFAULT 1 CHECK (\"show_result\" IN (0, 1)), \"created_at\" TEXT NULL);"));
    QCOMPARE(StreakTable::def().dropStatement(), QString("DROP TABLE IF EXISTS \"streak\";"));
    // The order matters as well as the names: the migration test finds the tables of a new file
    // beginning with app_notification and counts eight of them, the same as listed here.
    QStringList order;
    for (const TableDef* t : allTables()) order << t->name;
    QCOMPARE(order, QStringList({"app_notification", "bookmarked_question", "exam_result", "exam_course_result",
                                 "question_attempt", "streak", "streak_count", "cache"}));
  }

  // Version 2 is the current one and is left as it is. A lower and a higher number are treated
  // alike: the old file is copied to a backup and its tables are built anew, so the old row is
  // gone from the live file.
  void migration_data() {
    QTest::addColumn<int>("storedVersion");  // -1: no file at all
    QTest::addColumn<bool>("expectBackup");
    QTest::addColumn<bool>("expectOldRowKept");
    QTest::newRow("new file") << -1 << false << false;
    QTest::newRow("version 1") << 1 << true << false;
    QTest::newRow("version 3") << 3 << true << false;
    QTest::newRow("version 2") << 2 << false << true;
  }
  void migration() {
    QFETCH(int, storedVersion);
    QFETCH(bool, expectBackup);
    QFETCH(bool, expectOldRowKept);
    TempDb temp("migration");
    // A file already at this path would spoil the "new file" row, so it is removed before anything
    // is opened. This has to come before the first conn().run, because that call opens the
    // database and migrates it.
    QFile::remove(temp.path);
    if (storedVersion >= 0) writeOldFile(temp.path, storedVersion);

    // This first job triggers opening and migration. It counts 1 only if the old exam_result
    // survived; a new or rebuilt table gives 0.
    const qint64 rows = await(temp.conn().run([](Database& db) {
      Statement st = db.sqlite().prepare("SELECT COUNT(*) FROM \"exam_result\";");
      st.step();
      return std::get<qint64>(st.column(0));
    }));
    const qint64 version = await(temp.conn().run([](Database& db) { return db.sqlite().userVersion(); }));
    QCOMPARE(version, storedVersion == 2 ? 2 : 2);
    QCOMPARE(rows, expectOldRowKept ? 1 : 0);

    // For stored version 1 the name ends in ".v1.bak". Without an old file the number is -1,
    // giving ".v-1.bak", a name that must not exist either.
    const QString backup = temp.path + ".v" + QString::number(storedVersion) + ".bak";
    QCOMPARE(QFileInfo::exists(backup), expectBackup);
    if (storedVersion == 2) {
      // The old file holds exam_result alone, so opening a version 2 file must neither add the
      // seven other tables nor fail because question_attempt, the table that the indexes of the
      // other branch belong to, is absent.
      QCOMPARE(tableNames(temp.conn()), QStringList({"exam_result"}));  // untouched: nothing created
      QCOMPARE(indexNames(temp.conn()), QStringList());
    } else {
      QVERIFY(indexNames(temp.conn()).contains("question_attempt_question_id"));
      QCOMPARE(tableNames(temp.conn()).size(), 8);
      QCOMPARE(tableNames(temp.conn()).first(), QString("app_notification"));
    }
    if (expectBackup) {
      // The backup is opened with SqliteDb directly, since a DbConnection would migrate it and
      // change what is being checked. Both its user version and its legacy column must still be
      // the old ones.
      SqliteDb copy(backup);
      QCOMPARE(copy.userVersion(), qint64(storedVersion));
      Statement st = copy.prepare("SELECT legacy FROM exam_result;");
      QVERIFY(st.step());
      QCOMPARE(std::get<QString>(st.column(0)), QString("kept"));
    }
  }

  void secondBackupOfTheSameVersionKeepsTheFirst() {
    TempDb temp("backup_twice");
    QFile::remove(temp.path);
    // Creates an empty file under the first backup name; the temporary QFile closes it at the end
    // of the statement. Its size of 0 serves as the mark that a later backup did not overwrite it.
    QFile(temp.path + ".v1.bak").open(QIODevice::WriteOnly);
    writeOldFile(temp.path, 1);
    // migrateSchema is called without a DbConnection because its outcome, with the backup path, is
    // needed here. The lambda's scope ends the life of the SqliteDb before the files are examined.
    const MigrationOutcome outcome = [&] {
      SqliteDb sqlite(temp.path);
      return migrateSchema(sqlite);
    }();
    // With ".v1.bak" taken, the next free name puts a counter before the suffix: ".v1.2.bak".
    QCOMPARE(outcome.backupPath, temp.path + ".v1.2.bak");
    QCOMPARE(QFileInfo(temp.path + ".v1.bak").size(), qint64(0));
  }

  // A file of the current version from before the subject-count index gains it on opening, its
  // answers kept, and the correct-answer count of a subject is a range of that index.
  void currentFileGainsTheSubjectCountIndex() {
    TempDb temp("count_index");
    // The first job builds a current file, then takes the index away again to imitate one written
    // before the index was added. The user version stays at the current number, so no rebuild is
    // due on the next opening.
    await(temp.conn().run([](Database& db) {
      db.sqlite().exec("DROP INDEX \"question_attempt_course_correct\";");
      db.sqlite().exec(
          "INSERT INTO question_attempt (course_id, topic_id, is_correct, time_spent) "
          "VALUES (3, 1, 1, 0), (3, 2, 0, 0), (4, 1, 1, 0);");
    }));
    QVERIFY(!indexNames(temp.conn()).contains("question_attempt_course_correct"));
    // Opening steps run once per connection, so a second connection is needed to see them again.
    // The first is destroyed before its successor is made, and the path is copied into the lambda,
    // which then does not depend on temp.
    temp.connection.reset();
    temp.connection = std::make_unique<DbConnection>([p = temp.path] { return p; });
    QVERIFY(indexNames(temp.conn()).contains("question_attempt_course_correct"));
    using Q = QuestionAttemptTable;
    // Of the three answers, two belong to course 3, and one of those is correct, so the counts are
    // 2 and 1. They also show that adding the index lost no rows.
    QCOMPARE(await(temp.conn().run([](Database& db) { return db.count<Q>({eq(Q::course_id, 3)}); })), qint64(2));
    QCOMPARE(await(temp.conn().run([](Database& db) {
               return db.count<Q>({eq(Q::course_id, 3), eq(Q::is_correct, 1)});
             })),
             qint64(1));
    const QString plan = await(temp.conn().run([](Database& db) {
      // EXPLAIN QUERY PLAN describes the query without running it, so the two parameters can stay
      // unbound. The readable description is in the fourth result column, index 3.
      Statement st = db.sqlite().prepare(
          "EXPLAIN QUERY PLAN SELECT COUNT(*) FROM \"question_attempt\" WHERE \"course_id\" = ? AND \"is_correct\" = "
          "?;");
      QString details;
      while (st.step()) details += std::get<QString>(st.column(3));
      return details;
    }));
    // COVERING means that the count is answered from the index without reading the table, and both
    // equalities in the brackets mean that both columns narrow the search. The wording is SQLite's
    // own, so a different SQLite may phrase it otherwise.
    QVERIFY2(plan.contains("COVERING INDEX question_attempt_course_correct (course_id=? AND is_correct=?)"),
             qPrintable(plan));
  }

  // A file with the current version number is not checked for completeness when it is opened. The
  // lack of a table shows up only as a failure of the statements that use it, while the other
  // tables go on working.
  void currentFileMissingATableFailsStatementsOnIt() {
    TempDb temp("missing_table");
    await(temp.conn().run([](Database& db) { db.sqlite().exec("DROP TABLE \"cache\";"); }));
    temp.connection.reset();
    temp.connection = std::make_unique<DbConnection>([p = temp.path] { return p; });
    QVERIFY(!failureOf(temp.conn().run([](Database& db) { return db.count<CacheTable>(); })).isEmpty());
    QCOMPARE(await(temp.conn().run([](Database& db) { return db.count<StreakTable>(); })), qint64(0));
  }

  void opensLazilyAndOnce() {
    const QString path = wf::test::freshDbPath("lazy");
    std::atomic<int> openings{0};
    // The function that supplies the path doubles as a counter of openings. It refers to path and
    // openings, which are declared before conn and so outlive it; the counter is atomic because
    // the call may come from the worker thread.
    DbConnection conn([&] {
      ++openings;
      return path;
    });
    QVERIFY(!conn.workerStarted());
    QVERIFY(!QFileInfo::exists(path));

    // Both jobs are posted before either result is awaited, so the second may arrive while the
    // first is still opening the file. They must share that one opening.
    auto first = conn.run([](Database& db) { return db.count<QuestionAttemptTable>(); });
    auto second = conn.run([](Database& db) { return db.count<CacheTable>(); });
    QCOMPARE(await(first), qint64(0));
    QCOMPARE(await(second), qint64(0));
    QCOMPARE(openings.load(), 1);
    QVERIFY(conn.workerStarted());
    QVERIFY(QFileInfo::exists(path));
  }

  void theRunsConnectionIsOneFileInTheSupportFolder() {
    // The support folder is set up before the shared connection is first used, because the file is
    // opened by the first statement and must land in this folder.
    wf::test::freshDataDir("instance");
    DbConnection& first = DbConnection::instance();
    QCOMPARE(&DbConnection::instance(), &first);
    QCOMPARE(await(first.run([](Database& db) { return db.count<StreakTable>(); })), qint64(0));
    QCOMPARE(first.databasePath(), wf::AppPaths::appSupportFile("drift_app.db"));
    QVERIFY(QFileInfo::exists(first.databasePath()));
  }

  void resultsContinueOnTheCallersThread() {
    TempDb temp("continuation");
    QObject context;
    QThread* seenOn = nullptr;
    qint64 seen = -1;
    // Giving a context object makes the continuation run on that object's thread, here the test's
    // own, so seen and seenOn need no lock. It is delivered through the event loop, which the QTRY
    // macros keep turning; a blocking wait in their place would never see it.
    temp.conn().run([](Database& db) { return db.insert(QuestionAttemptCompanion{}); }).then(&context, [&](qint64 id) {
      seenOn = QThread::currentThread();
      seen = id;
    });
    QTRY_COMPARE_WITH_TIMEOUT(seen, qint64(1), kWaitMs);
    QCOMPARE(seenOn, QThread::currentThread());

    QString failure;
    // The cache row lacks its required key and value, so the insert throws inside the job. The
    // then step is skipped and the DbError reaches onFailed, again by way of the context's thread.
    temp.conn()
        .run([](Database& db) { return db.insert(CacheCompanion{}); })
        .then(&context, [](qint64) {})
        .onFailed(&context, [&](const DbError& e) { failure = e.message(); });
    QTRY_VERIFY_WITH_TIMEOUT(!failure.isEmpty(), kWaitMs);
  }

  void jobsRunInTheOrderPosted() {
    TempDb temp("fifo");
    std::vector<int> order;
    std::vector<QFuture<void>> futures;
    // The vector is filled without a lock, which holds only because one worker runs the jobs one
    // after another. The number i is captured by value; the vector is read after all futures have
    // been awaited.
    for (int i = 0; i < 50; ++i) futures.push_back(temp.conn().run([&order, i](Database&) { order.push_back(i); }));
    for (auto& f : futures) await(f);
    for (int i = 0; i < 50; ++i) QCOMPARE(order[std::size_t(i)], i);
  }

  void failedOpeningFailsEveryStatement() {
    const QString dir = wf::test::freshDataDir("failed_open");
    // A plain file stands where the path needs a folder, so opening fails regardless of access
    // rights on the machine.
    QFile blocker(dir + "/not_a_folder");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    std::atomic<int> openings{0};
    DbConnection conn([&] {
      ++openings;
      return dir + "/not_a_folder/drift_app.db";
    });
    const QString firstError = failureOf(conn.run([](Database& db) { return db.count<StreakTable>(); }));
    QVERIFY(!firstError.isEmpty());
    const QString laterError = failureOf(conn.run([](Database& db) { return db.count<CacheTable>(); }));
    // The connection keeps the first opening error and gives it to later statements, even for
    // another table. The path function is not asked again, so there is no second attempt on the
    // same connection.
    QCOMPARE(laterError, firstError);
    QCOMPARE(openings.load(), 1);
  }

  // The number selects a case of the switch in validation(), and the text is a part of the
  // expected message. "Required" is for a column left absent without a default, "may not be null"
  // for one explicitly set to null. Several faults are joined with "; " in one message, as the
  // streak_count row shows.
  void validation_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("column");
    QTest::newRow("cache without value") << 0 << "\"value\" is required";
    QTest::newRow("cache without key") << 1 << "\"key\" is required";
    QTest::newRow("streak with null batch_reference") << 2 << "\"batch_reference\" may not be null";
    QTest::newRow("streak_count missing three")
        << 3 << "\"start_date\" is required; \"end_date\" is required; \"batch_reference\" is required";
    QTest::newRow("exam_result update sets is_uploaded null") << 4 << "\"is_uploaded\" may not be null";
    QTest::newRow("question_attempt id present null") << 5 << "\"id\" may not be null";
  }
  void validation() {
    QFETCH(int, which);
    QFETCH(QString, column);
    TempDb temp("validation");
    // One stored result gives case 4 a row to update. It is also why exam_result is missing from
    // the zero counts further down.
    const qint64 resultId = await(temp.conn().run([](Database& db) { return db.insert(ExamResultCompanion{}); }));
    const QString error = failureOf(temp.conn().run([which, resultId](Database& db) {
      switch (which) {
        case 0: {
          CacheCompanion c;
          c.key = QString("k");
          db.insert(c);
          break;
        }
        case 1: {
          CacheCompanion c;
          c.value = QString("v");
          db.insert(c);
          break;
        }
        case 2: {
          StreakCompanion c;
          c.practice_type = QString("exam");
          c.date_reference = QString("2024-03-09");
          // Value::null() is a present value that holds null, which differs from leaving the field
          // untouched. An untouched field counts as absent, and the column then falls back on its
          // default if it has one.
          c.batch_reference = Value<QString>::null();
          db.insert(c);
          break;
        }
        case 3: {
          StreakCountCompanion c;
          c.count = 1;
          db.insert(c);
          break;
        }
        case 4: {
          ExamResultCompanion c;
          c.is_uploaded = Value<qint64>::null();
          db.update(c, {eq(ExamResultTable::id, resultId)});
          break;
        }
        case 5: {
          QuestionAttemptCompanion c;
          c.id = Value<qint64>::null();
          db.insert(c);
          break;
        }
      }
    }));
    QVERIFY2(error.contains(column), qPrintable(error));
    const auto counts = await(temp.conn().run([](Database& db) {
      return QList<qint64>{db.count<CacheTable>(), db.count<StreakTable>(), db.count<StreakCountTable>(),
                           db.count<QuestionAttemptTable>()};
    }));
    QCOMPARE(counts, QList<qint64>({0, 0, 0, 0}));
    const auto result = await(temp.conn().run([](Database& db) { return db.select<ExamResultData>(); }));
    // The refused update must leave the row as it was, so is_uploaded still has its default of 0.
    QCOMPARE(result.front().is_uploaded, qint64(0));
  }

  void insertsTakeColumnDefaults() {
    TempDb temp("defaults");
    await(temp.conn().run([](Database& db) {
      db.insert(ExamResultCompanion{});
      db.insert(QuestionAttemptCompanion{});
      // The three columns set here are the ones without a default that streak_count demands. The
      // two left out part ways: active takes its default of 1, whereas count has none and reads
      // back as empty.
      StreakCountCompanion run;
      run.start_date = QString("2024-03-09 10:00:00");
      run.end_date = QString("2024-03-09 10:00:00");
      run.batch_reference = QString("b1");
      db.insert(run);
    }));
    const auto result = await(temp.conn().run([](Database& db) { return db.select<ExamResultData>(); })).front();
    QCOMPARE(result.is_uploaded, qint64(0));
    QCOMPARE(result.show_result, true);
    QVERIFY(result.toJson()["show_result"] == wf::Json(true));
    QVERIFY(result.toJson()["username"].is_null());
    const auto attempt = await(temp.conn().run([](Database& db) { return db.select<QuestionAttemptData>(); })).front();
    QCOMPARE(attempt.time_spent, qint64(0));
    QVERIFY(!attempt.attempt.has_value());
    const auto run = await(temp.conn().run([](Database& db) { return db.select<StreakCountData>(); })).front();
    QCOMPARE(run.active, qint64(1));
    QVERIFY(!run.count.has_value());
  }

  void idsAreNeverGivenTwice() {
    TempDb temp("autoincrement");
    const auto ids = await(temp.conn().run([](Database& db) {
      QList<qint64> out;
      for (int i = 0; i < 3; ++i) out << db.insert(QuestionAttemptCompanion{});
      // Removing the two newest rows leaves 1 as the largest id. A plain rowid table would hand
      // out 2 again; AUTOINCREMENT remembers 3 as the highest ever used and gives 4.
      db.remove<QuestionAttemptTable>({eq(QuestionAttemptTable::id, out[1])});
      db.remove<QuestionAttemptTable>({eq(QuestionAttemptTable::id, out[2])});
      out << db.insert(QuestionAttemptCompanion{});
      return out;
    }));
    QCOMPARE(ids, QList<qint64>({1, 2, 3, 4}));
  }

  void rowsCompareByValueAndHaveTextAndMapForms() {
    TempDb temp("rows");
    const auto rows = await(temp.conn().run([](Database& db) {
      BookmarkedQuestionCompanion c;
      c.contentType = QString("main");
      c.question_id = 9;
      c.session = QString("2010");
      db.insert(c);
      // The same row is read twice to get two separate objects, so equality and equal hashes must
      // come from the field values.
      const auto a = db.select<BookmarkedQuestionData>();
      const auto b = db.select<BookmarkedQuestionData>();
      return std::make_pair(a.front(), b.front());
    }));
    QCOMPARE(rows.first, rows.second);
    QCOMPARE(qHash(rows.first), qHash(rows.second));
    BookmarkedQuestionData changed = rows.first;
    changed.question_no = 3;
    QVERIFY(!(changed == rows.first));
    QVERIFY(qHash(changed) != qHash(rows.first));

    const wf::Json map = rows.first.toJson();
    // The map uses the column names as they are, including the one in camel case among names with
    // underscores. Null columns stay in the map as null, and the keys keep column order, which is
    // why the first is id.
    QVERIFY(map.contains("contentType"));
    QVERIFY(!map.contains("content_type"));
    QVERIFY(map["topic"].is_null());
    QCOMPARE(QString::fromStdString(map.begin().key()), QString("id"));
    QCOMPARE(rows.first.toString(),
             QString("BookmarkedQuestionData(id: 1, contentType: main, question: null, topic: null, course_id: null, "
                     "course_session_id: null, question_id: 9, question_no: null, course_code: null, session: 2010, "
                     "created_at: null)"));

    ExamCourseResultData subject;
    QStringList keys;
    // The map is kept in a variable because both iterators must refer to the same living object.
    const wf::Json subjectMap = subject.toJson();
    for (auto it = subjectMap.begin(); it != subjectMap.end(); ++it) keys << QString::fromStdString(it.key());
    QCOMPARE(keys, QStringList({"id", "title", "course_id", "course_session_id", "exam_reference", "reference", "score",
                                "num_of_questions", "visited", "attempted", "time_spent", "topic_results",
                                "question_activities", "created_at"}));

    // Covers the three states of a companion field in text form: never set (absent), set to a
    // value, and set to null.
    CacheCompanion companion;
    companion.key = QString("k");
    companion.created_at = Value<QString>::null();
    QCOMPARE(companion.toString(), QString("CacheCompanion(id: Value.absent(), key: Value(k), value: Value.absent(), "
                                           "created_at: Value(null), updated_at: Value.absent())"));
  }

  void countsAndUpdatesApplyEveryCondition() {
    TempDb temp("conditions");
    const auto figures = await(temp.conn().run([](Database& db) {
      // Two of the four rows are course 3 and correct. Applying just one of the two conditions
      // would change three rows, and joining them with OR would change all four, so a result of 2
      // proves that both are applied together.
      for (auto [course, correct] : {std::pair{3, 1}, {3, 0}, {4, 1}, {3, 1}}) {
        QuestionAttemptCompanion c;
        c.course_id = course;
        c.is_correct = correct;
        db.insert(c);
      }
      QuestionAttemptCompanion change;
      change.attempt = QString("B");
      const int changed =
          db.update(change, {eq(QuestionAttemptTable::course_id, 3), eq(QuestionAttemptTable::is_correct, 1)});
      const qint64 both = db.count<QuestionAttemptTable>(
          {eq(QuestionAttemptTable::course_id, 3), eq(QuestionAttemptTable::is_correct, 1)});
      const qint64 withB = db.count<QuestionAttemptTable>({eq(QuestionAttemptTable::attempt, QString("B"))});
      return QList<qint64>{changed, both, withB};
    }));
    QCOMPARE(figures, QList<qint64>({2, 2, 2}));
  }

  void failedTransactionStoresNothing() {
    TempDb temp("transaction");
    const QString error = failureOf(temp.conn().run([](Database& db) {
      // The first insert is valid by itself. The exception from the second leaves the transaction,
      // which undoes the first, and travels on through the job into the future, so the caller
      // learns of it too.
      db.transaction([&] {
        db.insert(ExamResultCompanion{});
        db.insert(CacheCompanion{});  // refused: key and value missing
      });
    }));
    QVERIFY(!error.isEmpty());
    QCOMPARE(await(temp.conn().run([](Database& db) { return db.count<ExamResultTable>(); })), qint64(0));
  }
};

WF_REGISTER_TEST(TestDbLayer)
#include "test_db_layer.moc"
