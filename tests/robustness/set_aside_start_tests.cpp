// The real program on a support folder whose preference file is something it must not read:
// each start reaches the first page within the deadline, says in plain words what it set aside,
// and the original is still there under the name it gives.
#include "host_program.h"
#include "settle.h"
#include "test_registry.h"

#include "support/prefs/preference_file.h"
#include "support/prefs/prefs_handler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// What stands in the preference file's place, made as its row says.
bool makeInPlace(const QString& kind, const QString& path) {
  if (kind == "named pipe") return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
  if (kind == "folder") {
    QFile kept(path + "/kept");
    return QDir().mkpath(path) && kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4;
  }
  if (kind == "link to /dev/zero") return QFile::link("/dev/zero", path);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // A JSON object one byte over the cap, of which every byte must survive.
  QByteArray bytes = "{\"app_state\":\"" + QByteArray(wf::PreferenceFile::kMaxFileBytes - 15, 'x') + "\"}";
  return file.write(bytes) == bytes.size();
}

// Whether `path` is still what makeInPlace made.
bool isTheOriginal(const QString& kind, const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
  if (kind == "named pipe") return S_ISFIFO(info.st_mode);
  if (kind == "folder") return S_ISDIR(info.st_mode) && QFile::exists(path + "/kept");
  if (kind == "link to /dev/zero") return S_ISLNK(info.st_mode) && QFileInfo(path).symLinkTarget() == "/dev/zero";
  return S_ISREG(info.st_mode) && info.st_size == wf::PreferenceFile::kMaxFileBytes + 1;
}

}  // namespace

class SetAsideStartTest : public QObject {
  Q_OBJECT

 private slots:
  void startsAndSaysWhatItSetAside_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");  // what the message says of the file
    QTest::newRow("named pipe") << "named pipe"
                                << "is a named pipe, not a file";
    QTest::newRow("folder") << "folder"
                            << "is a folder, not a file";
    QTest::newRow("link to /dev/zero") << "link to /dev/zero"
                                       << "is a device, not a file";
    QTest::newRow("over the cap") << "over the cap"
                                  << "is larger than 1 MB";
  }
  void startsAndSaysWhatItSetAside() {
    QFETCH(QString, kind);
    QFETCH(QString, said);
    QTemporaryDir support;
    const QString path = QDir(support.path()).filePath(wf::PrefsHandler::kFileName);
    QVERIFY(makeInPlace(kind, path));
    const QString keptAs = wf::PreferenceFile::freeDamagedPath(path);

    wf::test::HostProgram program(support.path());
    QVERIFY(program.process.waitForStarted(wf::test::kStartMs));
    const QString message = "SnackBar Message: Your saved details could not be read: the file " +
                            wf::PrefsHandler::kFileName + " " + said + ". It was kept, unchanged, as " +
                            QDir::toNativeSeparators(keptAs);
    // Told over the first page, once the splash has given way to it.
    QTRY_VERIFY2_WITH_TIMEOUT(program.said("Preferences: the set-aside file was told over UserDetailsPage"),
                              program.out.constData(), wf::test::kStartMs);
    QVERIFY2(program.said(message), program.out.constData());
    QCOMPARE(QString::fromUtf8(program.out).count("Your saved details could not be read"), 1);  // told once
    QCOMPARE(program.process.state(), QProcess::Running);
    QVERIFY2(isTheOriginal(kind, keptAs), qPrintable(keptAs));
  }
};

WF_REGISTER_TEST(SetAsideStartTest)
#include "set_aside_start_tests.moc"
