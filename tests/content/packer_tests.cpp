/*
 * Packs small source trees in temporary folders and checks what arrives in the output. First the
 * rule that decides between encrypting and copying is tested on paths alone, then packTree is run
 * on real files and its result lists are compared with the files on disk. Encrypted files are read
 * back through the shared MCrypt instance, so packing has to use the test key and iv. Further
 * tests cover pruning and the inputs that must end in PackError.
 */
#include "content_fixture.h"
#include "content_packer.h"
#include "support/file_reader/mcrypt.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace wf;

namespace {

// A file that can't be opened reads as empty, the same as an empty one, so callers compare with
// content that isn't empty.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QFile doesn't create folders, so the parent path is made first. A failed QVERIFY leaves only
// this helper: the test is marked as failed, but its caller runs on.
void writeAll(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

class PackerTest : public QObject {
  Q_OBJECT

 private slots:
  void encryptionRule_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("encrypted");
    QTest::newRow("courses") << "main/questions/courses.json" << true;
    QTest::newRow("sessions") << "literature/questions/course_70_sessions.json" << true;
    QTest::newRow("topics") << "main/questions/course_1_topics.json" << true;
    QTest::newRow("questions") << "main/questions/course_session_10_questions.json" << true;
    // The two class lists stay plain although they are JSON under questions, so the folder and the
    // suffix alone don't decide.
    QTest::newRow("classes") << "main/questions/classes.json" << false;
    QTest::newRow("topic classes") << "main/questions/topic_classes.json" << false;
    QTest::newRow("chapter") << "others/the_life_changer/chapter_1.txt" << true;
    QTest::newRow("question image") << "main/images/session10_q1.png" << false;
    QTest::newRow("cover") << "others/literature_content/img/fences.jpg" << false;
    // JSON is encrypted only below a questions folder; here that part of the path is missing.
    QTest::newRow("json outside questions") << "main/notes.json" << false;
  }
  void encryptionRule() {
    QFETCH(QString, path);
    QFETCH(bool, encrypted);
    QCOMPARE(pack::isEncryptedPath(path), encrypted);
  }

  void packsTheLayout() {
    QTemporaryDir dir;
    const QString src = dir.path() + "/src", out = dir.path() + "/out";
    const QByteArray courses = R"([{"id":1,"course_code":"English"}])";
    const QByteArray classes = R"([{"id":1,"title":"SS1"}])";
    // The bytes include 0x89 and both kinds of line ending, so a copy that went through text
    // conversion would differ.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, '\x01');
    const QByteArray chapter = "<p>Chapter one</p>";
    writeAll(src + "/main/questions/courses.json", courses);
    writeAll(src + "/main/questions/classes.json", classes);
    writeAll(src + "/main/images/session10_q1.png", png);
    writeAll(src + "/others/the_life_changer/chapter_1.txt", chapter);
    // A dot file belongs in neither result list and must not reach the output.
    writeAll(src + "/main/.hidden", "x");

    const auto result = pack::packTree(src, out, test::contentKey(), test::contentIv());
    // The order counts in these comparisons: paths are relative to the source and sorted, so
    // main/images comes before main/questions.
    QCOMPARE(result.encrypted, QStringList({"main/questions/courses.json", "others/the_life_changer/chapter_1.txt"}));
    QCOMPARE(result.copied, QStringList({"main/images/session10_q1.png", "main/questions/classes.json"}));
    QCOMPARE(readAll(out + "/main/images/session10_q1.png"), png);
    QCOMPARE(readAll(out + "/main/questions/classes.json"), classes);
    QCOMPARE(MCrypt::instance().decryptFileBytes(readAll(out + "/main/questions/courses.json")), courses);
    QCOMPARE(MCrypt::instance().decryptFileBytes(readAll(out + "/others/the_life_changer/chapter_1.txt")), chapter);
    QVERIFY(!QFile::exists(out + "/main/.hidden"));
  }

  void pruneRemovesOnlyStaleFiles() {
    QTemporaryDir dir;
    const QString src = dir.path() + "/src", out = dir.path() + "/out";
    writeAll(src + "/main/questions/classes.json", "[]");
    writeAll(out + "/main/old/gone.png", "stale");
    // The first run has no prune argument and must leave the stale file; the second packs into the
    // same, already filled output.
    pack::packTree(src, out, test::contentKey(), test::contentIv());
    QVERIFY(QFile::exists(out + "/main/old/gone.png"));  // kept without prune
    const auto result = pack::packTree(src, out, test::contentKey(), test::contentIv(), true);
    QCOMPARE(result.removed, QStringList({"main/old/gone.png"}));
    QVERIFY(!QFile::exists(out + "/main/old/gone.png"));
    // The folder that held only the stale file has to go as well, not just the file.
    QVERIFY(!QDir(out + "/main/old").exists());
    QVERIFY(QFile::exists(out + "/main/questions/classes.json"));
  }

  void refusesBadInput_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("invalid json") << "json";
    QTest::newRow("short key") << "key";
    QTest::newRow("output inside source") << "nested";
    QTest::newRow("no source folder") << "missing";
  }
  // Each row spoils one argument and leaves the others good, so the PackError can be traced to
  // that one cause.
  void refusesBadInput() {
    QFETCH(QString, what);
    QTemporaryDir dir;
    const QString src = dir.path() + "/src";
    // The broken JSON stops after a comma inside an object; the other rows use an empty array,
    // which is valid.
    writeAll(src + "/main/questions/courses.json", what == "json" ? "[{\"id\":1," : "[]");
    // For "nested" the output would lie within the very tree that is being read.
    const QString out = what == "nested" ? src + "/out" : dir.path() + "/out";
    const QByteArray key = what == "key" ? QByteArray("short") : test::contentKey();
    QVERIFY_THROWS_EXCEPTION(
        pack::PackError, pack::packTree(what == "missing" ? dir.path() + "/none" : src, out, key, test::contentIv()));
  }
};

WF_REGISTER_TEST(PackerTest)
#include "packer_tests.moc"
