// Two starts of the real program on one application-support folder: the second one brings the
// first window forward and ends; nothing of it writes to the folder.
#include "host_program.h"
#include "settle.h"
#include "test_registry.h"

#include "entry/single_instance.h"
#include "util/core/log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using Program = wf::test::HostProgram;
using wf::test::kStartMs;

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
