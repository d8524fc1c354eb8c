// The configure check that every source folder under app/ is in exactly one library, run as a
// script on small trees (the same function the configure step calls on the app's libraries), and
// the README's table of folders against the map that check wrote of this build.
#include "settle.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Checked {
  bool passed = false;
  QString out;
};

Checked check(const QString& root, const QStringList& owners) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(WF_CMAKE_COMMAND, {"-DROOT=" + root, "-DOWNERS=" + owners.join(';'), "-P", WF_SOURCE_FOLDERS_CHECK});
  Checked checked;
  const bool ended = process.waitForFinished(wf::test::kWaitMs);
  checked.out = QString::fromUtf8(process.readAll());
  if (!ended) {
    process.kill();
    checked.out += QStringLiteral("\n(no end within %1 ms)").arg(wf::test::kWaitMs);
  }
  checked.passed = ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return checked;
}

bool touch(const QString& path) {
  QFile f(path);
  return QDir().mkpath(QFileInfo(path).path()) && f.open(QIODevice::WriteOnly);
}

}  // namespace

class SourceFoldersTest : public QObject {
  Q_OBJECT

 private slots:
  void eachFolderHasOneLibrary_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("owners");  // library=source, the source under the tree
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("told");  // what the failure names

    const QStringList tree{"a/x.cpp", "a/x.h", "b/y.cpp"};
    const QStringList owned{"wf_a=a/x.cpp", "wf_a=a/x.h", "wf_b=b/y.cpp"};
    QTest::newRow("every folder in one library") << tree << owned << true << QString();
    QTest::newRow("a folder no library takes")
        << tree + QStringList{"c/z.cpp", "c/z.h"} << owned << false << "c/ is in no library (c/z.cpp, c/z.h)";
    QTest::newRow("a folder of headers no library takes")
        << tree + QStringList{"a/more/w.hpp"} << owned << false << "a/more/ is in no library (a/more/w.hpp)";
    QTest::newRow("a folder split between two libraries")
        << tree << QStringList{"wf_a=a/x.cpp", "wf_b=a/x.h", "wf_b=b/y.cpp"} << false
        << "a/ is split between libraries: wf_a, wf_b";
    QTest::newRow("a source in two libraries")
        << tree << owned + QStringList{"wf_b=a/x.cpp"} << false << "a/x.cpp is in more than one library: wf_a, wf_b";
    // A module lists its one file; a second one beside it is built by no one.
    QTest::newRow("a source its folder's library leaves out")
        << tree + QStringList{"b/z.cpp"} << owned << false << "b/ is in wf_b, but not all of it: b/z.cpp in no library";
    QTest::newRow("a folder below another is a folder of its own")
        << tree + QStringList{"a/module/m.cpp"} << owned + QStringList{"module=a/module/m.cpp"} << true << QString();
    QTest::newRow("folders without sources are no one's")
        << tree + QStringList{"d/notes.md", "e/f/g.cpp"} << owned + QStringList{"wf_g=e/f/g.cpp"} << true << QString();
    QTest::newRow("sources outside the tree do not count")
        << tree << owned + QStringList{"wf_c=/elsewhere/c.cpp", "wf_c=../outside.cpp"} << true << QString();
    QTest::newRow("a source named the long way round")
        << tree << QStringList{"wf_a=a/x.cpp", "wf_a=a/../a/x.h", "wf_b=./b/y.cpp"} << true << QString();
  }
  void eachFolderHasOneLibrary() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, owners);
    QFETCH(bool, passes);
    QFETCH(QString, told);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString root = work.filePath("app");
    for (const QString& file : files) QVERIFY2(touch(root + "/" + file), qPrintable(file));

    const Checked checked = check(root, owners);
    QVERIFY2(checked.passed == passes, qPrintable(checked.out));
    if (!passes) {
      // CMake wraps long lines of a message: compare with the breaks taken out.
      const QString out = checked.out.simplified();
      QVERIFY2(out.contains(told), qPrintable(checked.out));
      QVERIFY2(out.contains("belongs to exactly one library"), qPrintable(checked.out));
    }
  }

  // The README's table of libraries and their folders is the map the configure wrote of this
  // build: a folder added, moved or given to another library shows here until the table says so.
  void theReadmeTableIsTheConfiguresMap() {
    QFile map(qEnvironmentVariable("WF_TEST_BINARY_DIR") + "/source_folders.txt");
    QVERIFY2(map.open(QIODevice::ReadOnly), qPrintable(map.fileName()));
    QSet<QString> built;
    for (const QByteArray& line : map.readAll().split('\n'))
      if (!line.trimmed().isEmpty()) built.insert(QString::fromUtf8(line.trimmed()));
    QVERIFY(!built.isEmpty());

    QFile readme(qEnvironmentVariable("WF_SOURCE_DIR") + "/README.md");
    QVERIFY2(readme.open(QIODevice::ReadOnly), qPrintable(readme.fileName()));
    // | `library` | kind | `folder/`, ... | holds |
    static const QRegularExpression row(
        QStringLiteral("^\\| `([a-z_]+)` \\| (rules|draws|module|app) \\| ([^|]+) \\|"));
    static const QRegularExpression folder(QStringLiteral("`([^`]+)/`"));
    QSet<QString> told;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split('\n')) {
      const QRegularExpressionMatch m = row.match(line);
      if (!m.hasMatch()) continue;
      for (const QRegularExpressionMatch& f : folder.globalMatch(m.captured(3)))
        told.insert(f.captured(1) + " " + m.captured(1) + " " + m.captured(2));
    }
    const QStringList missing = QStringList((built - told).values()), wrong = QStringList((told - built).values());
    QVERIFY2(missing.isEmpty() && wrong.isEmpty(),
             qPrintable("folder library kind, as built but not in the README: " + missing.join("; ") +
                        "\nin the README but not as built: " + wrong.join("; ")));
  }
};

WF_REGISTER_TEST(SourceFoldersTest)
#include "source_folders_test.moc"
