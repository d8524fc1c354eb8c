// The shared test main's verdicts, on the probe program's classes (probe/probe_classes.cpp), run
// as by hand: without the variables CTest sets.
#include "settle.h"
#include "test_registry.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the probe program as a child process and keeps what came back: whether it ended by itself,
// its exit code and its output. Each data row gives the arguments, the exit code expected, a
// pattern the output must match and a text it must not hold, and one test function takes every row
// through the same steps.
struct ProbeRun {
  bool finished = false;
  int exitCode = -1;
  QString out;
};

// assetsDir: the WF_ASSETS_DIR to give, or none.
ProbeRun runProbe(const QStringList& args, const QString& assetsDir) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The child starts from a copy of this test's own environment, which may hold these from CTest,
  // so they are taken out one by one.
  for (const char* name :
       {"QT_QPA_PLATFORM", "WF_ASSETS_DIR", "WF_SOURCE_DIR", "WF_TEST_BINARY_DIR", "WF_API_BASE_URL"})
    env.remove(name);
  if (!assetsDir.isEmpty()) env.insert("WF_ASSETS_DIR", assetsDir);
  env.insert("ASAN_OPTIONS", "detect_leaks=0");  // the probe holds no code to find leaks in
  QProcess probe;
  probe.setProcessEnvironment(env);
  // Both streams arrive as one text, so a pattern can match a line from either.
  probe.setProcessChannelMode(QProcess::MergedChannels);
  probe.start(HARNESS_PROBE, args);
  ProbeRun run;
  // The wait also fails when the program could not start, and a crash is no NormalExit, so
  // finished stands for an ordinary end only.
  run.finished = probe.waitForFinished(wf::test::kWaitMs) && probe.exitStatus() == QProcess::NormalExit;
  run.exitCode = probe.exitCode();
  // Read before the kill below, so a run that hangs still shows how far it got.
  run.out = QString::fromUtf8(probe.readAll());
  if (!run.finished) probe.kill();
  return run;
}

}  // namespace

class TestMainTest : public QObject {
  Q_OBJECT
  QTemporaryDir emptyAssets_;

 private slots:
  void verdicts_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("emptyAssetFolder");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("shows");     // a pattern of the output
    QTest::addColumn<QString>("notShown");  // one it must not hold ("" for none)

    // The four rows are the three of folder and the one of platform. [\s\S]* is used between the
    // lines because a plain dot does not match a line break.
    QTest::newRow("functions that pass, with what CTest gives")
        << QStringList{"-class", "FindsWhatCtestGives"} << false << 0
        << R"(PASS   : FindsWhatCtestGives::folder\(WF_ASSETS_DIR\)[\s\S]*)"
           R"(Test class FindsWhatCtestGives: 2 test functions, 4 rows: 4 passed, 0 failed, 0 skipped\n)"
           R"(Test classes: 1 run, 0 failed)"
        << "FAIL";
    // A skip inside a function is counted but leaves the exit code at 0, unlike the skip in
    // initTestCase in the next row.
    QTest::newRow("functions that skip on purpose")
        << QStringList{"-class", "SkipsInItsFunctions"} << false << 0
        << R"(SKIP   : SkipsInItsFunctions::skips\(\) skipped on purpose[\s\S]*)"
           R"(Test class SkipsInItsFunctions: 1 test functions, 1 rows: 0 passed, 0 failed, 1 skipped)"
        << "FAIL";
    QTest::newRow("a skip in initTestCase") << QStringList{"-class", "SkipsInInitTestCase"} << false << 1
                                            << "FAIL!  : SkipsInInitTestCase: it skipped in initTestCase"
                                            << "ran although";
    // The second class would pass alone, as the first row shows; here it has to be reported as
    // failed because none of its functions ran.
    QTest::newRow("a class after a skip in initTestCase")
        << QStringList{"-class", "SkipsInInitTestCase", "-class", "FindsWhatCtestGives"} << false << 1
        << "FAIL!  : FindsWhatCtestGives: Qt Test ran none of it[\\s\\S]*Test classes: 2 run, 2 failed"
        << "PASS   : FindsWhatCtestGives::folder";
    // The class has only initTestCase, which Qt Test treats as set-up and not as a test function.
    QTest::newRow("no test function") << QStringList{"-class", "HasNoTestFunction"} << false << 1
                                      << "FAIL!  : HasNoTestFunction: it ran no test function"
                                      << "";
    QTest::newRow("a failing function")
        << QStringList{"-class", "FailsAFunction"} << false << 1
        << R"(FAIL!  : FailsAFunction::fails\(\) fails on purpose[\s\S]*)"
           R"(Test class FailsAFunction: 1 test functions, 1 rows: 0 passed, 1 failed, 0 skipped\n)"
           R"(Test classes: 1 run, 1 failed)"
        << "";
    // With -functions Qt Test only prints the names, and that must not be judged as a class that
    // ran nothing.
    QTest::newRow("a list of the functions runs none")
        << QStringList{"-class", "FindsWhatCtestGives", "-functions"} << false << 0 << R"(folder\(\)\nplatform\(\))"
        << "FAIL";
    QTest::newRow("an old-style logger still logs")
        << QStringList{"-class", "FindsWhatCtestGives", "-xml"} << false << 0 << R"(<TestFunction name="platform">)"
        << "FAIL";
    QTest::newRow("no class of that name")
        << QStringList{"-class", "NoSuchClass"} << false << 1 << "No test class of this program is named by -class"
        << "";
    // The folder exists but is empty, and the missing PASS shows that no function got as far as
    // passing.
    QTest::newRow("an asset folder without the content") << QStringList{"-class", "FindsWhatCtestGives"} << true << 1
                                                         << R"(FAIL!  : WF_ASSETS_DIR \(.*\) holds no content library)"
                                                         << "PASS";
  }
  void verdicts() {
    QFETCH(QStringList, args);
    QFETCH(bool, emptyAssetFolder);
    QFETCH(int, exitCode);
    QFETCH(QString, shows);
    QFETCH(QString, notShown);
    QVERIFY(emptyAssets_.isValid());
    const ProbeRun run = runProbe(args, emptyAssetFolder ? emptyAssets_.path() : QString());
    // Checked first, since the exit code says nothing about a run that crashed or was killed.
    QVERIFY2(run.finished, qPrintable("the probe did not end by itself:\n" + run.out));
    QVERIFY2(run.out.contains(QRegularExpression(shows)), qPrintable(run.out));
    // Unlike shows, this is searched for as plain text, so characters such as a dot or a bracket
    // stand for themselves.
    if (!notShown.isEmpty()) QVERIFY2(!run.out.contains(notShown), qPrintable(run.out));
    // Compared last, because a mismatch here prints only the two numbers, while the checks above
    // print the probe's output.
    QCOMPARE(run.exitCode, exitCode);
  }
};

WF_REGISTER_TEST(TestMainTest)
#include "test_main_test.moc"
