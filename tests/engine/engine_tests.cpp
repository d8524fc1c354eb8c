/*
 * Exercises the engine host from two sides: in process, by building an EngineHostWindow around a
 * test app library and talking to plugin channels, and from outside, by running the host program
 * in a temporary folder and checking its exit code. Smaller data-driven tests cover command-line
 * conversion, DPI scaling, URL filtering and mail links. The test app is steered by environment
 * variables, so a test sets them before it creates the window. Replies come back either through
 * callbacks writing to stack objects or through functions resolved from the app library itself.
 */
#include "command_line.h"
#include "dpi_scale.h"
#include "engine_api.h"
#include "engine_host_window.h"
#include "platform_channel_names.h"
#include "register_plugins.h"
#include "settle.h"
#include "share_internal.h"
#include "test_registry.h"
#include "url_launcher_internal.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QWidget>

namespace {

// Keeps the folder-derived asset paths but swaps in the test library, so windows built from this
// run engine_app_main of the test app and need no data/app.so.
EngineProject testProject() {
  EngineProject p = EngineProject::FromDataFolder("data");
  p.app_library_path = TEST_APP_LIBRARY;
  return p;
}

// Calls the log twice: with no buffer to learn the count, then to fill the buffer. The names lie
// back to back, each ended by a NUL, so the pointer moves by length plus one; "SharePlugin"
// advances it 12 bytes.
QStringList registrarNames(EngineRef engine) {
  const int count = EngineRegistrarLog(engine, nullptr, 0);
  QByteArray buf(4096, '\0');
  EngineRegistrarLog(engine, buf.data(), int(buf.size()));
  QStringList names;
  const char* p = buf.constData();
  for (int i = 0; i < count; ++i) {
    names << QString::fromUtf8(p);
    p += std::strlen(p) + 1;
  }
  return names;
}

// A host folder with data/app.so, as the program expects beside its working folder.
struct HostFolder {
  QTemporaryDir dir;
  explicit HostFolder(bool withApp) {
    // Creates data as well as the assets folder beneath it. This has to come first, because
    // QFile::copy does not create missing directories.
    QDir(dir.path()).mkpath("data/engine_assets");
    if (withApp) QFile::copy(TEST_APP_LIBRARY, dir.filePath("data/app.so"));
  }
  // Returns the program's own exit code, -1 if it did not finish in time or never started, and -2
  // if it crashed. The negative values keep those cases apart from the 0 and 1 the tests expect.
  int run(const QStringList& args, QProcessEnvironment env, int timeoutMs = 60000) {
    QProcess process;
    process.setWorkingDirectory(dir.path());
    // The host's own messages (and a sanitizer's report) say why an exit code is wrong.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // Lets the host run without a display. The environment was passed by value, so the caller's
    // copy stays unchanged.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(HOST_PROGRAM, args);
    if (!process.waitForFinished(timeoutMs)) {
      process.kill();
      return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  }
};

}  // namespace

// Qt Test runs the private slots in declaration order and feeds each one that has a matching _data
// slot once per row. A failed check returns from the slot at once, so windows live on the stack
// and are torn down on that path too.
class EngineHostTest : public QObject {
  Q_OBJECT
  // A fixed wait: well inside the first frame's delay: the window must not show yet.
  static constexpr int kNotYetMs = 300;

 private slots:
  // Runs after each test function, even a failed one. The variables belong to the whole process,
  // so a leftover mount delay or call would change how the app behaves in the next test.
  void cleanup() {
    for (const char* v : {"WF_TEST_MOUNT_DELAY_MS", "WF_TEST_CLOSE_AFTER_MS", "WF_TEST_CALL", "WF_TEST_ARGS_FILE"})
      qunsetenv(v);
  }

  void projectPathsFromDataFolder() {
    const EngineProject p = EngineProject::FromDataFolder("data");
    QCOMPARE(QString::fromStdString(p.assets_path), QString("data/engine_assets"));
    QCOMPARE(QString::fromStdString(p.icu_data_path), QString("data/icudtl.dat"));
    QCOMPARE(QString::fromStdString(p.app_library_path), QString("data/app.so"));
    QVERIFY(p.entry_point.empty());
    QVERIFY(p.entry_point_arguments.empty());
  }

  void argumentsKeepOrderAndUtf8_data() {
    QTest::addColumn<QList<QByteArray>>("argv");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::newRow("none") << QList<QByteArray>{"prog"} << QList<QByteArray>{};
    QTest::newRow("ascii and accented") << QList<QByteArray>{"prog", "hello", "caf\xc3\xa9"}
                                        << QList<QByteArray>{"hello", "caf\xc3\xa9"};
    // Undecodable bytes become an empty string instead of being dropped, so "b" stays the third
    // argument.
    QTest::newRow("invalid keeps its place")
        << QList<QByteArray>{"prog", "a", "\xff\xfe", "b"} << QList<QByteArray>{"a", "", "b"};
    // These three bytes would encode U+D800, a surrogate half, which UTF-8 does not allow.
    QTest::newRow("surrogate refused") << QList<QByteArray>{"prog", "\xed\xa0\x80"} << QList<QByteArray>{""};
    QTest::newRow("empty argument kept") << QList<QByteArray>{"prog", "", "x"} << QList<QByteArray>{"", "x"};
  }
  void argumentsKeepOrderAndUtf8() {
    QFETCH(QList<QByteArray>, argv);
    QFETCH(QList<QByteArray>, expected);
    // The pointers borrow from argv, which must stay alive and unmodified until the conversion has
    // returned.
    std::vector<const char*> raw;
    for (const auto& a : argv) raw.push_back(a.constData());
    const auto out = CollectCommandLineArguments(int(raw.size()), raw.data());
    QList<QByteArray> got;
    for (const auto& s : out) got << QByteArray::fromStdString(s);
    QCOMPARE(got, expected);
  }

  void dpiScaling_data() {
    QTest::addColumn<unsigned>("dpi");
    QTest::addColumn<QRect>("expected");
    // 96 DPI is the scale of one. At 120 the factor is 1.25, so 1280 becomes 1600, while 10 gives
    // 12.5 and is expected as 12: fractions are cut off, not rounded up.
    QTest::newRow("96") << 96u << QRect(10, 10, 1280, 720);
    QTest::newRow("120") << 120u << QRect(12, 12, 1600, 900);
    QTest::newRow("144") << 144u << QRect(15, 15, 1920, 1080);
  }
  void dpiScaling() {
    QFETCH(unsigned, dpi);
    QFETCH(QRect, expected);
    QCOMPARE(QRect(ScaleForDpi(10, dpi), ScaleForDpi(10, dpi), ScaleForDpi(1280, dpi), ScaleForDpi(720, dpi)),
             expected);
  }

  void pluginsRegisterInFixedOrder() {
    EngineHostWindow window(testProject());
    QVERIFY(window.CreateNativeWindow("brindlemoor_online", QPoint(10, 10), QSize(1280, 720)));
    const QStringList expected{"CloudServicesCorePlugin",
                               "DeviceIdentifierPlugin",
                               "PrintingPlugin",
                               "ScreenRetrieverPlugin",
                               "SharePlugin",
                               "SqlitePlugin",
                               "UrlLauncherPlugin",
                               "WindowManagerPlugin"};
    // List comparison is order-sensitive, so a plugin that is added, removed or moved fails here
    // until the expected list is changed with it.
    QCOMPARE(registrarNames(EngineViewControllerGetEngine(window.controller())), expected);
  }

  void missingLibraryFailsCreation() {
    EngineProject p = EngineProject::FromDataFolder("no-such-folder");
    EngineHostWindow window(p);
    QVERIFY(!window.CreateNativeWindow("brindlemoor_online", QPoint(10, 10), QSize(1280, 720)));
    QVERIFY(window.controller() == nullptr);
  }

  // Qt Pdf and Print Support come in with the first call on the printing channel, not at start;
  // the call still reaches the printing code.
  void printingLibrariesLoadOnFirstPrint() {
    // Looks for the library among the files mapped into this process. The answer is process-wide:
    // a printing call made by an earlier test could leave it mapped and break the first check
    // below.
    auto loaded = [] {
      QFile maps("/proc/self/maps");
      return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Pdf");
    };
    EngineHostWindow window(testProject());
    QVERIFY(window.CreateNativeWindow("brindlemoor_online", QPoint(10, 10), QSize(640, 480)));
    QVERIFY(!loaded());
    // Starts with the opposite of the expected outcome, so the checks pass only if the callback
    // really wrote to it.
    struct Result {
      bool answered = false;
      bool ok = true;
      QString text;
    } result;
    // The result is checked with no event loop in between, so the reply has to arrive before this
    // call returns.
    EngineInvokeMethod(
        EngineViewControllerGetEngine(window.controller()), WF_CHANNEL_PRINTING, "noSuchMethod", "{}",
        [](void* user, bool success, const char* text) {
          auto* r = static_cast<Result*>(user);
          r->answered = true;
          r->ok = success;
          r->text = QString::fromUtf8(text);
        },
        &result);
    QVERIFY(result.answered);
    QVERIFY(!result.ok);
    QCOMPARE(result.text, QString("Unknown method"));
    QVERIFY(loaded());
  }

  void windowShowsOnlyAfterFirstFrame() {
    qputenv("WF_TEST_MOUNT_DELAY_MS", "1500");
    EngineHostWindow window(testProject());
    QVERIFY(window.CreateNativeWindow("brindlemoor_online", QPoint(10, 10), QSize(640, 480)));
    QVERIFY(!window.window()->isVisible());
    // qWait keeps processing events, so a window that wrongly shows itself early has the chance to
    // do so and be caught.
    QTest::qWait(kNotYetMs);
    QVERIFY(!window.window()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(window.window()->isVisible(), wf::test::kWaitMs);
    QCOMPARE(window.window()->windowTitle(), QString("brindlemoor_online"));
  }

  void windowShowsWithoutFrameAfterFallback() {
    // With -1 the test app never mounts a root, which leaves the fallback timer as the only thing
    // that can show the window.
    qputenv("WF_TEST_MOUNT_DELAY_MS", "-1");
    EngineHostWindow window(testProject());
    QVERIFY(window.CreateNativeWindow("brindlemoor_online", QPoint(10, 10), QSize(640, 480)));
    QTest::qWait(EngineHostWindow::kFirstFrameFallbackMs / 2);
    QVERIFY(!window.window()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(window.window()->isVisible(), EngineHostWindow::kFirstFrameFallbackMs * 3);
  }

  void channelRoundTripWithRecordingPlugin() {
    struct Recorder {
      QStringList calls;
    } recorder;
    // The app splits this at spaces into channel, method and arguments, and joins whatever follows
    // the second space back together.
    qputenv("WF_TEST_CALL", "wf/test echo {\"word\":\"caf\xc3\xa9\"}");
    qputenv("WF_TEST_MOUNT_DELAY_MS", "50");  // the handler is in place before the call
    EngineHostWindow window(testProject());
    QVERIFY(window.CreateNativeWindow("brindlemoor_online", QPoint(10, 10), QSize(640, 480)));
    EngineRef engine = EngineViewControllerGetEngine(window.controller());
    EngineRegistrarSetMethodHandler(
        EngineGetPluginRegistrar(engine, "RecordingPlugin"), "wf/test",
        [](const char* method, const char* args, EngineMethodReplyRef reply, void* user) {
          static_cast<Recorder*>(user)->calls << QString::fromUtf8(method) + " " + QString::fromUtf8(args);
          EngineMethodReplySuccess(reply, args);
        },
        &recorder);

    // Loading a library that is already in the process yields the same instance, so the resolved
    // functions read the very counters the running app updates.
    QLibrary lib(TEST_APP_LIBRARY);
    QVERIFY(lib.load());
    auto count = reinterpret_cast<int (*)()>(lib.resolve("test_app_reply_count"));
    auto last = reinterpret_cast<const char* (*)()>(lib.resolve("test_app_last_reply"));
    QVERIFY(count && last);
    // The reply count is never reset and may include earlier tests, so only the increase is
    // compared.
    const int before = count();
    QTRY_COMPARE_WITH_TIMEOUT(count(), before + 1, wf::test::kWaitMs);
    QCOMPARE(recorder.calls, QStringList{QString::fromUtf8("echo {\"word\":\"caf\xc3\xa9\"}")});
    QCOMPARE(QString::fromUtf8(last()), QString::fromUtf8("ok:{\"word\":\"caf\xc3\xa9\"}"));
  }

  void unknownChannelRepliesWithError() {
    // The trailing null is needed: the app ignores a call with fewer than three parts, and no
    // reply would ever come.
    qputenv("WF_TEST_CALL", "wf/nobody ping null");
    EngineHostWindow window(testProject());
    QVERIFY(window.CreateNativeWindow("brindlemoor_online", QPoint(10, 10), QSize(640, 480)));
    QLibrary lib(TEST_APP_LIBRARY);
    QVERIFY(lib.load());
    auto count = reinterpret_cast<int (*)()>(lib.resolve("test_app_reply_count"));
    auto last = reinterpret_cast<const char* (*)()>(lib.resolve("test_app_last_reply"));
    const int before = count();
    QTRY_COMPARE_WITH_TIMEOUT(count(), before + 1, wf::test::kWaitMs);
    QVERIFY(QString::fromUtf8(last()).startsWith("error:"));
  }

  void windowManagerSetsTitleThroughChannel() {
    EngineHostWindow window(testProject());
    QVERIFY(window.CreateNativeWindow("brindlemoor_online", QPoint(10, 10), QSize(640, 480)));
    bool ok = false;
    bool answered = false;
    struct Result {
      bool* ok;
      bool* answered;
    } result{&ok, &answered};
    EngineInvokeMethod(
        EngineViewControllerGetEngine(window.controller()), WF_CHANNEL_WINDOW_MANAGER, WF_METHOD_SET_TITLE,
        "{\"title\":\"UTME Practice\"}",
        [](void* user, bool success, const char*) {
          auto* r = static_cast<Result*>(user);
          *r->ok = success;
          *r->answered = true;
        },
        &result);
    QVERIFY(answered);
    QVERIFY(ok);
    QCOMPARE(window.window()->windowTitle(), QString("UTME Practice"));
  }

  void urlLauncherCanLaunch_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("expected");
    QTest::newRow("https") << "https://example.org/page" << true;
    QTest::newRow("mailto") << "mailto:help@example.org" << true;
    QTest::newRow("tel") << "tel:+2348000000000" << true;
    // An allowed scheme is not enough for a web address, which also needs a host; the mailto and
    // tel rows pass without one.
    QTest::newRow("no host") << "https://" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("empty") << "" << false;
  }
  void urlLauncherCanLaunch() {
    QFETCH(QString, url);
    QFETCH(bool, expected);
    QCOMPARE(url_launcher::canLaunch(QUrl(url)), expected);
  }

  void shareOpensMailWithBody() {
    // The ampersand is the point of this text: left unescaped, it would end the body early and the
    // query would read back as "Try this ".
    const QUrl url = share::mailUrl("Try this & that", "UTME");
    QCOMPARE(url.scheme(), QString("mailto"));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue("body", QUrl::FullyDecoded), QString("Try this & that"));
    QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded), QString("UTME"));
  }

  void hostProgramExitCodes() {
    {
      // Without data/app.so the host must give up with exit code 1. The inner block removes this
      // folder before the second one is made.
      HostFolder folder(false);
      QCOMPARE(folder.run({}, QProcessEnvironment::systemEnvironment()), 1);
    }
    HostFolder folder(true);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString argsFile = folder.dir.filePath("args.txt");
    // Set only in the child's environment, so this process and later tests are unaffected.
    env.insert("WF_TEST_ARGS_FILE", argsFile);
    // Closing the window 200 ms after mounting is what lets the host end by itself; otherwise run
    // would wait for its timeout and return -1.
    env.insert("WF_TEST_CLOSE_AFTER_MS", "200");
    QCOMPARE(folder.run({"hello", QString::fromUtf8("caf\xc3\xa9")}, env), 0);
    QFile f(argsFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The program name is absent, and the accented argument arrives as the same UTF-8 bytes after
    // passing through the real command line.
    QCOMPARE(f.readAll(), QByteArray("hello\ncaf\xc3\xa9\n"));
  }
};

WF_REGISTER_TEST(EngineHostTest)
#include "engine_tests.moc"
