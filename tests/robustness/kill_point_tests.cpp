// A process saving an exam is killed at each point of the save (tools/kill_saver kills itself
// there), and the program's resume path then runs on what it left: one stored result, and never
// an offer of the exam that is saved.
#include "robustness_fixture.h"

#include "actions/database/pending_exam.h"
#include "database/db_connection.h"
#include "settle.h"
#include "support/prefs/prefs_handler.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace wf;
using namespace wf::test;

namespace {

struct Run {
  int exitCode = -1;
  QProcess::ExitStatus status = QProcess::NormalExit;
  QByteArray out;
};

Run saver(const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(KILL_SAVER, arguments);
  Run run;
  if (!process.waitForFinished(kWaitMs)) {
    process.kill();
    process.waitForFinished(kWaitMs);
    run.out = "no end within the wait";
    return run;
  }
  run.exitCode = process.exitCode();
  run.status = process.exitStatus();
  run.out = process.readAll();
  return run;
}

qint64 rows(const QString& table, const QString& where = {}) {
  QFuture<qint64> count = db::DbConnection::instance().run([table, where](db::Database& d) {
    db::Statement st =
        d.sqlite().prepare("SELECT COUNT(*) FROM " + table + (where.isEmpty() ? "" : " WHERE " + where) + ";");
    st.step();
    return std::get<qint64>(st.column(0));
  });
  WF_FINISH(count);
  return count.result();
}

// What the home page does when it opens: whether it offers an unfinished exam.
bool offered() {
  QEventLoop loop;
  std::optional<bool> pending;
  PendingExam::check(&loop, [&](bool p) {
    pending = p;
    loop.quit();
  });
  if (!pending) loop.exec();
  return *pending;
}

}  // namespace

class KillPointTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    db::DbConnection::instance().restartForTests();
    PrefsHandler::closeForTests();
  }

  void aKillAtAnyPointOfTheSaveLeavesOneResultAndNoOfferOfIt_data() {
    QTest::addColumn<QString>("point");
    QTest::addColumn<bool>("storedAtKill");  // the result was stored when the process died
    QTest::newRow("writing the unfinished exam") << "keeping" << false;
    QTest::newRow("the unfinished exam written") << "kept" << false;
    QTest::newRow("the analysis cached") << "analysed" << false;
    QTest::newRow("the result and answers stored") << "stored" << true;
    QTest::newRow("writing the removal") << "removing" << true;
    QTest::newRow("the unfinished exam removed") << "removed" << true;
  }
  void aKillAtAnyPointOfTheSaveLeavesOneResultAndNoOfferOfIt() {
    QFETCH(QString, point);
    QFETCH(bool, storedAtKill);
    const QString folder = freshDataDir("kill_" + point) + "/support";
    const Run killed = saver({"--die-at", point, folder});
    QCOMPARE(killed.status, QProcess::CrashExit);  // by its own SIGKILL

    // The next start, as the program makes it.
    db::DbConnection::instance().restartForTests();
    PrefsHandler::closeForTests();
    WF_FINISH(PrefsHandler::init());
    const qint64 stored = QFile::exists(folder + "/drift_app.db") ? rows("exam_result") : 0;
    QCOMPARE(stored, qint64(storedAtKill ? 1 : 0));
    const bool offer = offered();
    // Offered exactly when its result is not stored, and then it is the exam that was sat.
    QCOMPARE(offer, !storedAtKill && point != "keeping");
    if (offer) QCOMPARE(PendingExam::storedReference(), QString("kill-1"));
    // A saved exam's copy is gone from the file too, not only left unoffered.
    PrefsHandler::closeForTests();
    WF_FINISH(PrefsHandler::init());
    QCOMPARE(PrefsHandler::hasPendingExam(), offer);

    // Resumed and submitted again when offered: still one result, whole, with its answers.
    PrefsHandler::closeForTests();
    const Run resumed = saver({"--resume", folder});
    QVERIFY2(resumed.status == QProcess::NormalExit && resumed.exitCode == 0, resumed.out.constData());
    WF_FINISH(PrefsHandler::init());
    if (point == "keeping") {
      QVERIFY(!offered());
      return;
    }
    QCOMPARE(rows("exam_result"), qint64(1));
    QCOMPARE(rows("exam_result", "reference = 'kill-1'"), qint64(1));
    QCOMPARE(rows("exam_course_result"), qint64(3));
    QCOMPARE(rows("question_attempt"), qint64(10));
    QCOMPARE(rows("cache"), qint64(0));  // no analysis outlived the answers it summarised
    QVERIFY(!offered());
  }
};

WF_REGISTER_TEST(KillPointTest)
#include "kill_point_tests.moc"
