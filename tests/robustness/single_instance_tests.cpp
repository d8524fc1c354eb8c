// Two starts of the real program on one application-support folder: the second one brings the
// first window forward and ends; nothing of it writes to the folder.
#include "settle.h"
#include "test_registry.h"

#include "entry/single_instance.h"
#include "util/core/log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kStartMs = 60000;  // the machine may be loaded

struct Program {
  QProcess process;
  QByteArray out;
  Program(const QString& supportDir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("WF_APP_SUPPORT_DIR", supportDir);
    env.insert("WF_DOCUMENTS_DIR", supportDir + "/documents");
    env.insert("WF_API_BASE_URL", "http://127.0.0.1:9");  // nothing leaves the machine
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(qEnvironmentVariable("WF_TEST_BINARY_DIR"));  // holds data/app.so
    process.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&process, &QProcess::readyRead, [this] { out += process.readAll(); });
    process.start(HOST_PROGRAM, {});
  }
  ~Program() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(wf::test::kWaitMs);
    }
  }
  bool said(const QString& line) const { return QString::fromUtf8(out).contains(line); }
};

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void secondStartRaisesTheFirstAndEnds() {
    QTemporaryDir support;
    Program first(support.path());
    QVERIFY(first.process.waitForStarted(kStartMs));
    QTRY_VERIFY2_WITH_TIMEOUT(first.said("main called"), qPrintable(QString::fromUtf8(first.out)), kStartMs);
    QVERIFY(QFile::exists(wf::SingleInstance::lockFilePath(support.path())));

    Program second(support.path());
    QVERIFY(second.process.waitForFinished(kStartMs));
    second.out += second.process.readAll();
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);
    QVERIFY2(second.said(wf::SingleInstance::kSecondLog), second.out.constData());
    QVERIFY2(!second.said("main called"), second.out.constData());  // it never started the app
    QTRY_VERIFY2_WITH_TIMEOUT(first.said(wf::SingleInstance::kRaiseLog), first.out.constData(), kStartMs);
    QCOMPARE(first.process.state(), QProcess::Running);

    // A copy killed outright leaves no lock behind: the next start runs.
    first.process.kill();
    QVERIFY(first.process.waitForFinished(wf::test::kWaitMs));
    Program third(support.path());
    QTRY_VERIFY2_WITH_TIMEOUT(third.said("main called"), third.out.constData(), kStartMs);
    QCOMPARE(third.process.state(), QProcess::Running);
  }

  // A folder that takes no lock file (here a folder stands where the file would be) still
  // starts: refusing to start would shut the candidate out of the program.
  void aFolderThatTakesNoLockStillStarts() {
    QTemporaryDir support;
    QVERIFY(QDir().mkpath(wf::SingleInstance::lockFilePath(support.path())));
    wf::LogCapture log;
    QVERIFY(wf::SingleInstance::claim(support.path(), {}));
    QVERIFY2(log.contains("starting without it"), qPrintable(log.lines().join('\n')));
  }
};

WF_REGISTER_TEST(SingleInstanceTest)
#include "single_instance_tests.moc"
