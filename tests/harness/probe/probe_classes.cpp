// The classes the test of the shared test main runs (tests/harness/test_main_test.cpp), in the
// order the main runs them.
#include "test_registry.h"

#include <QFileInfo>
#include <QTest>

class SkipsInInitTestCase : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QSKIP("skipped for the whole class"); }
  void neverRuns() { QFAIL("ran although its class skipped in initTestCase"); }
};
WF_REGISTER_TEST(SkipsInInitTestCase)

// What CTest gives a test program is there when the program is run by hand as well.
class FindsWhatCtestGives : public QObject {
  Q_OBJECT
 private slots:
  void folder_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("holds");
    QTest::newRow("WF_ASSETS_DIR") << "WF_ASSETS_DIR"
                                   << "assets/content/main";
    QTest::newRow("WF_SOURCE_DIR") << "WF_SOURCE_DIR"
                                   << "tests/support/test_main.cpp";
    QTest::newRow("WF_TEST_BINARY_DIR") << "WF_TEST_BINARY_DIR"
                                        << "CMakeCache.txt";
  }
  void folder() {
    QFETCH(QString, variable);
    QFETCH(QString, holds);
    const QString path = qEnvironmentVariable(variable.toLatin1().constData()) + "/" + holds;
    QVERIFY2(QFileInfo::exists(path), qPrintable(variable + ": no " + path));
  }
  void platform() { QCOMPARE(qEnvironmentVariable("QT_QPA_PLATFORM"), QString("offscreen")); }
};
WF_REGISTER_TEST(FindsWhatCtestGives)

class SkipsInItsFunctions : public QObject {
  Q_OBJECT
 private slots:
  void skips() { QSKIP("skipped on purpose in its function"); }
};
WF_REGISTER_TEST(SkipsInItsFunctions)

class HasNoTestFunction : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {}
};
WF_REGISTER_TEST(HasNoTestFunction)

class FailsAFunction : public QObject {
  Q_OBJECT
 private slots:
  void fails() { QFAIL("fails on purpose"); }
};
WF_REGISTER_TEST(FailsAFunction)

#include "probe_classes.moc"
