/*
 * Encrypts texts with pack::encrypt under the test key and iv, then reads them back through the
 * shared MCrypt instance, which must hold the same pair for the results to match. QtTest calls a
 * slot once per row of its _data twin, so the round trip and the refusals each run over a table.
 * Refused input has to end in ContentError, and the last test runs the shared instance from
 * several threads.
 */
#include "content_fixture.h"
#include "content_packer.h"
#include "support/file_reader/content_error.h"
#include "support/file_reader/mcrypt.h"
#include "test_registry.h"

#include <openssl/err.h>

#include <QTest>
#include <QtConcurrent/QtConcurrentMap>

using namespace wf;

class MCryptTest : public QObject {
  Q_OBJECT

 private slots:
  void roundTrip_data() {
    QTest::addColumn<QByteArray>("plain");
    QTest::newRow("json") << QByteArray(R"([{"id":1,"course_code":"English"}])");
    QTest::newRow("empty plaintext") << QByteArray();
    QTest::newRow("one full block") << QByteArray("0123456789abcdef");
    QTest::newRow("utf-8 text") << QString::fromUtf8("Ọ̀ṣun, naïve, ∑ x² — €").toUtf8();
    QTest::newRow("large") << QByteArray(200000, 'q');
  }
  void roundTrip() {
    QFETCH(QByteArray, plain);
    const QByteArray packed = pack::encrypt(plain, test::contentKey(), test::contentIv());
    // The packed text has to be one unbroken line, because a line break in it is among the inputs
    // refused below.
    QVERIFY(!packed.contains('\n'));
    // decryptData takes and gives a QString, while decryptFileBytes works on raw bytes, so both
    // ways in are compared.
    QCOMPARE(MCrypt::instance().decryptData(QString::fromLatin1(packed)), QString::fromUtf8(plain));
    QCOMPARE(MCrypt::instance().decryptFileBytes(packed), plain);
  }

  void rejects_data() {
    QTest::addColumn<QByteArray>("text");
    // The 17 bytes pad to 32, which gives 44 Base64 characters ending in one '='; the rows below
    // damage this text in one place each.
    const QByteArray good = pack::encrypt("some content text", test::contentKey(), test::contentIv());
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("trailing newline") << good + "\n";
    QTest::newRow("space inside") << good.left(8) + " " + good.mid(8);
    QTest::newRow("invalid character") << good.left(good.size() - 4) + "AB*=";
    QTest::newRow("padding missing") << good.left(good.size() - 1);
    // Skipping one character with mid(9) keeps the length, so only the position of the '=' is
    // wrong.
    QTest::newRow("equals inside") << good.left(8) + "=" + good.mid(9);
    QTest::newRow("leading space") << " " + good.mid(1);
    QTest::newRow("tab at the end") << good.left(good.size() - 1) + "\t";
    QTest::newRow("three equals") << good.left(good.size() - 4) + "A===";
    // 15 bytes make 20 well-formed Base64 characters without '=', so only the block size of 16 can
    // refuse them.
    QTest::newRow("not whole blocks") << QByteArray(15, 'x').toBase64();
    // The last decrypted byte is 0, while PKCS#7 padding ends in a byte from 1 to 16.
    QTest::newRow("bad pkcs7 padding") << test::encryptWithoutPadding(QByteArray(32, '\0'));
    QTest::newRow("other key") << pack::encrypt(QByteArray(40, 'a'), "ffffffffffffffff", test::contentIv());
  }
  // A refused file leaves nothing of OpenSSL's behind on the thread: its error queue would stay
  // filled (and allocated) on a pool thread for as long as the thread lives.
  void rejects() {
    QFETCH(QByteArray, text);
    QVERIFY_THROWS_EXCEPTION(ContentError, MCrypt::instance().decryptData(QString::fromLatin1(text)));
    QCOMPARE(ERR_peek_error(), 0ul);
  }

  void malformedUtf8IsReplaced() {
    const QByteArray plain = QByteArray("ab") + char(0xC3) + "cd";  // a lead byte without its follower
    const QByteArray packed = pack::encrypt(plain, test::contentKey(), test::contentIv());
    // 0xC3 promises a second byte and 'c' cannot be one, so a single U+FFFD replaces the lead byte
    // and "cd" survives.
    QCOMPARE(MCrypt::instance().decryptData(QString::fromLatin1(packed)), QString("ab") + QChar(0xFFFD) + "cd");
  }

  void keyMustBe16Bytes() {
    QVERIFY_THROWS_EXCEPTION(ContentError, MCrypt("short", test::contentIv()));
    QVERIFY_THROWS_EXCEPTION(ContentError, MCrypt(test::contentKey(), QByteArray(17, 'x')));
  }

  // The shared instance serves many threads at once; each call has its own cipher context.
  void concurrentDecryptions() {
    QList<QByteArray> plains;
    // Lengths differ from text to text, up to 291 bytes (a three-digit number 97 times), so a
    // mix-up between calls shows.
    for (int i = 0; i < 400; ++i) plains << QByteArray::number(i).repeated(1 + i % 97);
    const QList<QByteArray> packed = QtConcurrent::blockingMapped(
        plains, [](const QByteArray& p) { return pack::encrypt(p, test::contentKey(), test::contentIv()); });
    const QList<QByteArray> back = QtConcurrent::blockingMapped(
        packed, [](const QByteArray& p) { return MCrypt::instance().decryptFileBytes(p); });
    // blockingMapped keeps the input order, so the lists can be compared position by position.
    QCOMPARE(back, plains);
  }
};

WF_REGISTER_TEST(MCryptTest)
#include "mcrypt_tests.moc"
