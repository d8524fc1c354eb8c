// A build after a system update: a package rewrites a header the compiled header includes,
// keeping an older date than the compiled header's. Shown on a small project built the
// program's way (pch_project/), whose compiled header reaches a copy of the system's
// asm/errno.h.
#include "settle.h"
#include "test_registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A configure or a build of the small project; the machine may be busy with the suite.
constexpr int kBuildStepMs = 3 * wf::test::kWaitMs;
const char* const kSystemHeader = "/usr/include/x86_64-linux-gnu/asm/errno.h";

struct Step {
  bool ok = false;
  QString out;
};

Step run(const QStringList& args) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(WF_CMAKE_COMMAND, args);
  Step step;
  const bool ended = process.waitForFinished(kBuildStepMs);
  step.out = QString::fromUtf8(process.readAll());
  if (!ended) {
    process.kill();
    step.out += QStringLiteral("\n(no end within %1 ms)").arg(kBuildStepMs);
  }
  step.ok = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return step;
}

bool copyFolder(const QString& from, const QString& to) {
  QDir().mkpath(to);
  for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files))
    if (!QFile::copy(f.filePath(), to + "/" + f.fileName())) return false;
  return true;
}

bool writeFile(const QString& path, const QByteArray& text, QIODevice::OpenMode mode = QIODevice::WriteOnly) {
  QFile f(path);
  return f.open(mode) && f.write(text) == text.size();
}

bool setDate(const QString& path, const QDateTime& when) {
  QFile f(path);
  return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
}

QString compiledHeader(const QString& buildDir) {
  QDirIterator it(buildDir, {"*.pch"}, QDir::Files, QDirIterator::Subdirectories);
  return it.hasNext() ? it.next() : QString();
}

}  // namespace

class PchRefreshTest : public QObject {
  Q_OBJECT

 private slots:
  void buildAfterAHeaderChange_data() {
    QTest::addColumn<bool>("rewritten");        // the header's content changes, not only its date
    QTest::addColumn<bool>("packagesChanged");  // the package database records the change
    QTest::addColumn<bool>("builds");
    QTest::newRow("a package update rewrote the header with an older date") << true << true << true;
    QTest::newRow("the header's date alone was set back") << false << false << true;
    // What the stamp is for: without it the same rewrite breaks the build.
    QTest::newRow("the header rewritten behind the package database's back") << true << false << false;
  }
  void buildAfterAHeaderChange() {
    QFETCH(bool, rewritten);
    QFETCH(bool, packagesChanged);
    QFETCH(bool, builds);
    if (QStringLiteral(WF_CXX_COMPILER_ID) != "Clang" && !builds)
      QSKIP("only clang refuses a compiled header whose inputs changed");
    QVERIFY2(QFileInfo::exists(kSystemHeader), kSystemHeader);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString src = work.filePath("src"), build = work.filePath("build"), state = work.filePath("status");
    const QString header = work.filePath("system/asm/errno.h");
    QVERIFY(copyFolder(PCH_CHECK_PROJECT, src));
    QVERIFY(QDir().mkpath(QFileInfo(header).path()));
    QVERIFY(QFile::copy(kSystemHeader, header));
    QVERIFY(writeFile(state, "Package: linux-libc-dev\nVersion: 1\n"));

    const Step configured =
        run({"-S", src, "-B", build, "-G", "Ninja", "-DCMAKE_MAKE_PROGRAM=" WF_MAKE_PROGRAM,
             "-DCMAKE_CXX_COMPILER=" WF_CXX_COMPILER, "-DWF_SOURCE_DIR=" + qEnvironmentVariable("WF_SOURCE_DIR"),
             "-DWF_SYSTEM_COPY=" + work.filePath("system"), "-DWF_PACKAGE_STATE=" + state});
    QVERIFY2(configured.ok, qPrintable(configured.out));
    const Step first = run({"--build", build});
    QVERIFY2(first.ok, qPrintable(first.out));
    const QString pch = compiledHeader(build);
    QVERIFY2(!pch.isEmpty(), "the project built no compiled header");
    const QDateTime firstPch = QFileInfo(pch).lastModified();

    if (rewritten) QVERIFY(writeFile(header, "/* rewritten by an update */\n", QIODevice::Append));
    QVERIFY(setDate(header, QDateTime(QDate(2020, 1, 1), QTime(0, 0))));
    if (packagesChanged) QVERIFY(writeFile(state, "Package: linux-libc-dev\nVersion: 2\n"));
    // A source edited since: its object is compiled again, against the compiled header.
    QVERIFY(setDate(src + "/user.cpp", QDateTime::currentDateTime().addSecs(2)));

    const Step next = run({"--build", build});
    if (builds) {
      QVERIFY2(next.ok, qPrintable(next.out));
      QVERIFY2(next.out.contains("user.cpp"), qPrintable("the edited source was not compiled again:\n" + next.out));
      if (packagesChanged) QVERIFY(QFileInfo(pch).lastModified() != firstPch);
    } else {
      QVERIFY2(!next.ok, qPrintable(next.out));
      QVERIFY2(next.out.contains("has been modified since the precompiled header"), qPrintable(next.out));
    }
  }
};

WF_REGISTER_TEST(PchRefreshTest)
#include "pch_refresh_test.moc"
