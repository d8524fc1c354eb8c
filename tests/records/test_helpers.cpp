// Date texts, references, question-count choices, tag stripping, messages, asset listing.
#include "test_registry.h"

#include "settle.h"
#include "support/prefs/prefs_handler.h"
#include "util/core/asset_bundle.h"
#include "util/core/clock.h"
#include "util/core/log.h"
#include "util/helpers/helpers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <chrono>

#include <unordered_set>

namespace {

// A failed open marks the test as failed but returns only from this function; the caller runs on.
// The file is closed when f goes out of scope, so its bytes can be read once this returns.
void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

class HelpersTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt runs this after each test row, a failed one included. A fixed clock, or a sink whose lambda
  // refers to a finished test's locals, would otherwise reach the next test.
  void cleanup() {
    wf::Clock::setNowForTests({});
    wf::Helpers::setMessageSink({});
  }

  // Two waits of 2 s asked 100 ms apart, placed where Qt would round both coarse timers to one
  // half second of the monotonic clock (it moves such a timer by up to 5 % towards one): they
  // must still fall due apart, so what the first starts on the next turn runs before the second.
  void longWaitsFallDueApartInTheOrderAsked() {
    using namespace std::chrono;
    const auto msOfSecond = [] {
      return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() % 1000;
    };
    // The window is 10 ms wide and comes round once a second, so 2 s are enough to meet it. Asked
    // at 430 ms, the first wait is due at 430 and the second at 530 of a later second. Both lie
    // within 100 ms, 5 % of 2 s, of the half-second mark, so plain coarse timers could fire
    // together.
    QDeadlineTimer placed(2000);
    while ((msOfSecond() < 425 || msOfSecond() >= 435) && !placed.hasExpired()) QThread::usleep(100);
    QVERIFY(!placed.hasExpired());
    QObject context;
    QStringList order;
    wf::Clock::singleShot(2000, &context, [&] {
      order << "first";
      // Queued, so it runs on a later turn of the event loop. If both waits came due together,
      // "second" would be appended before it and the order below would not hold.
      QMetaObject::invokeMethod(
          &context, [&] { order << "what the first started"; }, Qt::QueuedConnection);
    });
    QTest::qWait(100);
    wf::Clock::singleShot(2000, &context, [&] { order << "second"; });
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 3, wf::test::kWaitMs);
    QCOMPARE(order, (QStringList{"first", "what the first started", "second"}));
  }

  // Steps of ten up to n, with n itself as the last choice: 25 gives 10, 20, 25, while 30 ends at
  // 30 without repeating it. Below ten there is no step, so 7, 0 and -3 each give only themselves.
  void intervalList_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<std::vector<int>>("expected");
    QTest::newRow("25") << 25 << std::vector<int>{10, 20, 25};
    QTest::newRow("30") << 30 << std::vector<int>{10, 20, 30};
    QTest::newRow("10") << 10 << std::vector<int>{10};
    QTest::newRow("7") << 7 << std::vector<int>{7};
    QTest::newRow("0") << 0 << std::vector<int>{0};
    QTest::newRow("-3") << -3 << std::vector<int>{-3};
    QTest::newRow("100") << 100 << std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    QTest::newRow("101") << 101 << std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 101};
  }

  void intervalList() {
    QFETCH(int, n);
    QFETCH(std::vector<int>, expected);
    QCOMPARE(wf::Helpers::getIntervalList(n), expected);
  }

  void dateTexts() {
    // The 450 ms are there to show that the text drops them and does not round up.
    const QDateTime t(QDate(2025, 2, 3), QTime(9, 5, 7, 450));
    QCOMPARE(wf::Helpers::dateToString(t), QString("2025-02-03 09:05:07"));
    QCOMPARE(wf::Helpers::getCurrentDateTime(t), QString("2025-02-03 09:05:07"));
    wf::Clock::setFixedForTests(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
    // Without an argument the time comes from Clock, which is why it is fixed first.
    QCOMPARE(wf::Helpers::getCurrentDateTime(), QString("2024-12-31 23:59:59"));
  }

  // Only whole tags go, even when one runs over a line break. A bracket that opens no tag stays,
  // and entities are left as written, not decoded.
  void removeHtmlTags_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::newRow("nested tags") << "<p>x<br/>y</p>"
                                 << "xy";
    QTest::newRow("lone angle bracket") << "a < b"
                                        << "a < b";
    QTest::newRow("entities stay") << "<b>&amp;</b> &lt;"
                                   << "&amp; &lt;";
    QTest::newRow("attributes") << "<img src=\"a.png\" alt='x'>z"
                                << "z";
    QTest::newRow("tag across lines") << "a<span\nclass=c>b</span>"
                                      << "ab";
  }

  void removeHtmlTags() {
    QFETCH(QString, html);
    QFETCH(QString, text);
    QCOMPARE(wf::Helpers::removeHtmlTags(html), text);
  }

  void referenceForm() {
    wf::Clock::setFixedForTests(QDateTime::fromMSecsSinceEpoch(1738573507123));
    const QString ref = wf::Helpers::generateReference();
    // 13 digits of milliseconds and a ten-digit number make 23. That number starts at index 13,
    // and its range of 1000000000 to 1899999999 means its first digit is 1.
    QCOMPARE(ref.size(), 23);
    QVERIFY(ref.startsWith("1738573507123"));
    QCOMPARE(ref.at(13), QChar('1'));
    const qint64 random = ref.mid(13).toLongLong();
    QVERIFY(random >= 1000000000 && random <= 1899999999);
  }

  // A tight loop makes many references in each millisecond; none may repeat.
  void referencesNeverRepeat() {
    std::unordered_set<std::string> seen;
    for (int i = 0; i < 100000; ++i)
      QVERIFY2(seen.insert(wf::Helpers::generateReference().toStdString()).second, "a reference repeated");
  }

  void referencesUniqueWithinOneMillisecond() {
    // With the clock fixed the first 13 digits are the same, so only the last ten can differ.
    // Independent draws from 900 million values would give a repeat among 20000 in about one run
    // of five (20000 squared / 2 / 900 million is about 0.22), so the generator has to avoid
    // repeats itself.
    wf::Clock::setFixedForTests(QDateTime::fromMSecsSinceEpoch(1738573507123));
    QSet<QString> seen;
    for (int i = 0; i < 20000; ++i) seen.insert(wf::Helpers::generateReference());
    QCOMPARE(seen.size(), 20000);
  }

  void messagesAreLoggedAndShown() {
    QList<std::tuple<QObject*, QString, wf::Helpers::MessageStyle>> shown;
    wf::Helpers::setMessageSink([&](QObject* c, const QString& t, wf::Helpers::MessageStyle s) {
      shown.append({c, t, s});
    });
    wf::LogCapture logs;
    QWidget page;
    wf::Helpers::showMessage(&page, "Saved");
    // This form takes no context, so the sink gets null and the floating style.
    wf::Helpers::showMessageWithGet("Uploaded");
    QCOMPARE(logs.lines(), QStringList({"SnackBar Message: Saved", "SnackBar Message: Uploaded"}));
    QCOMPARE(shown.size(), 2);
    QCOMPARE(std::get<0>(shown[0]), static_cast<QObject*>(&page));
    QVERIFY(std::get<2>(shown[0]) == wf::Helpers::MessageStyle::Standard);
    QCOMPARE(std::get<1>(shown[1]), QString("Uploaded"));
    QVERIFY(std::get<0>(shown[1]) == nullptr);
    QVERIFY(std::get<2>(shown[1]) == wf::Helpers::MessageStyle::Floating);
  }

  void messageWithoutSinkIsStillLogged() {
    // No sink is set here, as cleanup empties it after each test, so the log is the only trace of
    // the message.
    wf::LogCapture logs;
    wf::Helpers::showMessage(nullptr, "Hello");
    QVERIFY(logs.contains("SnackBar Message: Hello"));
  }

  void chapterFilesFromAssets() {
    QTemporaryDir dir;
    const QString root = dir.path();
    const QByteArray manifest = R"([
  "assets/content/main/questions/courses.json",
  "assets/content/others/the_life_changer/chapter_2.txt",
  "assets/content/others/the_life_changer/chapter_10.txt",
  "assets/content/others/the_life_changer_cover.png",
  "assets/images/logo.png"
])";
    writeFile(root + "/AssetManifest.json", manifest);
    const QString previous = wf::AssetBundle::root();
    wf::AssetBundle::setRoot(root);
    wf::LogCapture logs;
    auto future = wf::Helpers::getFilesFromAssets();
    const QStringList files = future.result();
    // The asset root is shared by the process, and a failed QCOMPARE returns at once, so it is put
    // back before the first check.
    wf::AssetBundle::setRoot(previous);
    // Names lose their folders and keep the manifest's order; sorting as text would put chapter_10
    // before chapter_2. The cover image beside the folder is listed too, while courses.json and
    // logo.png are not.
    QCOMPARE(files, QStringList({"chapter_2.txt", "chapter_10.txt", "the_life_changer_cover.png"}));
    // The label and the manifest are two log entries, and the manifest stays one entry in spite of
    // its line breaks.
    const int at = logs.lines().indexOf("manifestContent");
    QVERIFY(at >= 0 && at + 1 < logs.lines().size());
    QCOMPARE(logs.lines().at(at + 1), QString::fromUtf8(manifest));
  }

  void chapterFilesFailWithoutManifest() {
    QTemporaryDir dir;
    const QString previous = wf::AssetBundle::root();
    wf::AssetBundle::setRoot(dir.path());
    bool failed = false;
    // The folder is empty, so there is no manifest to read. The exception is held as a flag so
    // that the root is restored before the check, whatever type was thrown.
    try {
      WF_FINISH(wf::Helpers::getFilesFromAssets());
    } catch (...) {
      failed = true;
    }
    wf::AssetBundle::setRoot(previous);
    QVERIFY(failed);
  }

  void appInBackground_data() {
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<bool>("background");
    QTest::newRow("nothing stored") << QVariant() << false;
    QTest::newRow("resumed") << QVariant("resumed") << false;
    QTest::newRow("paused") << QVariant("paused") << true;
    QTest::newRow("detached") << QVariant("detached") << true;
    QTest::newRow("inactive") << QVariant("inactive") << true;
    QTest::newRow("hidden") << QVariant("hidden") << true;
    // The stored state is compared with its case, so "Paused" does not count as "paused".
    QTest::newRow("other text") << QVariant("Paused") << false;
  }

  void appInBackground() {
    QFETCH(QVariant, state);
    QFETCH(bool, background);
    wf::test::freshDataDir("background");
    // Preferences left open by an earlier row are closed first, so that init starts from the fresh
    // folder. This also covers a row whose comparison failed and so skipped the close at the end.
    wf::PrefsHandler::closeForTests();
    WF_FINISH(wf::PrefsHandler::init());
    // An invalid QVariant stands for a state that was not stored, so nothing is written for it.
    if (state.isValid()) wf::PrefsHandler::setAppState(state.toString());
    QCOMPARE(wf::Helpers::isAppInBackground().result(), background);
    wf::PrefsHandler::closeForTests();
  }
};

WF_REGISTER_TEST(HelpersTest)
#include "test_helpers.moc"
