#include "test_environment.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cstring>
#include <iostream>
#include <optional>
#include <string>

namespace wf::test {

std::vector<Registration>& registry() {
  static std::vector<Registration> r;
  return r;
}

QString freshDataDir(const QString& tag) {
  static QTemporaryDir base;
  static int counter = 0;
  const QString dir = base.path() + "/" + tag + "_" + QString::number(++counter);
  QDir().mkpath(dir + "/support");
  QDir().mkpath(dir + "/documents");
  qputenv("WF_APP_SUPPORT_DIR", (dir + "/support").toUtf8());
  qputenv("WF_DOCUMENTS_DIR", (dir + "/documents").toUtf8());
  return dir;
}

}  // namespace wf::test

// The sanitizers' options as CTest gives them, for a program run by hand; their variables are
// read as the process starts, before main could set them.
extern "C" const char* __lsan_default_options() { return "suppressions=" WF_LSAN_SUPPRESSIONS; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

namespace {

// What CTest gives a test program, for a variable the caller left unset.
void takeCtestEnvironment() {
  for (const char* entry : wf::test::kCtestEnvironment) {
    const std::string text(entry);
    const size_t eq = text.find('=');
    const QByteArray name = QByteArray::fromStdString(text.substr(0, eq));
    if (!qEnvironmentVariableIsSet(name.constData()))
      qputenv(name.constData(), QByteArray::fromStdString(text.substr(eq + 1)));
  }
}

// Why the asset folder cannot serve the tests, or "" when it holds the content library.
QString assetFolderFault() {
  const QString root = qEnvironmentVariable("WF_ASSETS_DIR");
  if (!QFileInfo(root + "/assets/content/main").isDir())
    return "WF_ASSETS_DIR (" + root +
           ") holds no content library (assets/content/main): build the program's "
           "assets (target wf_asset_manifest) or point WF_ASSETS_DIR at a build's data/engine_assets";
  return {};
}

// What Qt Test's own log says of a class. It enters initTestCase and cleanupTestCase even when
// the class has neither, unless it runs nothing of the class at all.
struct ClassLog {
  int testFunctions = 0;                    // the others it entered
  int passed = 0, failed = 0, skipped = 0;  // their results, one a data row
  bool initSkipped = false;
  bool cleanupEntered = false;
};

std::optional<ClassLog> readClassLog(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  ClassLog log;
  QXmlStreamReader xml(&file);
  QString function;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const bool initOrCleanup =
        function == QLatin1String("initTestCase") || function == QLatin1String("cleanupTestCase");
    if (xml.name() == QLatin1String("TestFunction")) {
      function = xml.attributes().value(QLatin1String("name")).toString();
      if (function == QLatin1String("cleanupTestCase")) log.cleanupEntered = true;
      else if (function != QLatin1String("initTestCase")) ++log.testFunctions;
    } else if (xml.name() == QLatin1String("Incident")) {
      const QStringView type = xml.attributes().value(QLatin1String("type"));
      if (function == QLatin1String("initTestCase") && type == QLatin1String("skip")) log.initSkipped = true;
      if (initOrCleanup) continue;
      if (type == QLatin1String("skip")) ++log.skipped;
      else if (type == QLatin1String("pass") || type == QLatin1String("xfail")) ++log.passed;
      else ++log.failed;
    }
  }
  if (xml.hasError()) return std::nullopt;
  return log;
}

// Qt Test's arguments as given, with its old one-logger forms ("-xml", "-o file") written as
// "-o file,format", so that one more logger can be added without losing the one asked for.
struct QtArguments {
  std::vector<std::string> args;
  bool listsOnly = false;  // -functions, -datatags, -help: nothing runs
};

QtArguments qtArguments(const std::vector<std::string>& given) {
  static const char* const kOldFormats[] = {"txt", "csv", "xml", "lightxml", "junitxml", "xunitxml", "teamcity", "tap"};
  QtArguments out;
  std::optional<std::string> oldFile, oldFormat;
  bool newStyleLogger = false;
  for (size_t i = 0; i < given.size(); ++i) {
    const std::string& a = given[i];
    if (a == "-functions" || a == "-datatags" || a == "-help" || a == "--help") out.listsOnly = true;
    if (a == "-o" && i + 1 < given.size()) {
      const std::string& target = given[++i];
      if (target.find(',') == std::string::npos) {
        oldFile = target;
      } else {
        newStyleLogger = true;
        out.args.insert(out.args.end(), {a, target});
      }
      continue;
    }
    bool isOldFormat = false;
    for (const char* f : kOldFormats)
      if (a == std::string("-") + f) isOldFormat = true;
    if (isOldFormat) {
      oldFormat = a.substr(1) == "xunitxml" ? "junitxml" : a.substr(1);
      continue;
    }
    out.args.push_back(a);
  }
  if (oldFile || oldFormat || !newStyleLogger)
    out.args.insert(out.args.end(), {"-o", oldFile.value_or("-") + "," + oldFormat.value_or("txt")});
  return out;
}

}  // namespace

// Runs every registered class (or those named with "-class Name"; every other argument goes to
// Qt Test). A class fails when it ran no test function: Qt Test keeps the skip of a QSKIP in
// initTestCase after qExec returns, and every later qExec of the process then runs nothing and
// reports success. So a class skips inside its functions, and one that ran nothing is a failure.
int main(int argc, char** argv) {
  takeCtestEnvironment();
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  wf::test::freshDataDir("default");
  if (const QString fault = assetFolderFault(); !fault.isEmpty()) {
    std::cout << "FAIL!  : " << qPrintable(fault) << std::endl;
    return 1;
  }

  std::vector<std::string> only, given;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc) {
      only.emplace_back(argv[++i]);
    } else {
      given.emplace_back(argv[i]);
    }
  }
  const QtArguments qt = qtArguments(given);
  QTemporaryDir logs;
  if (!logs.isValid()) {
    std::cerr << "Cannot make a folder for the test logs: " << qPrintable(logs.errorString()) << std::endl;
    return 1;
  }

  int failed = 0, ran = 0;
  std::vector<std::string> summary;  // a line a class, printed last, where a log's tail shows it
  for (const auto& reg : wf::test::registry()) {
    if (!only.empty() && std::find(only.begin(), only.end(), reg.name) == only.end()) continue;
    const std::string logPath = (logs.path() + "/" + reg.name + ".xml").toStdString();
    std::vector<std::string> args{argv[0]};
    args.insert(args.end(), qt.args.begin(), qt.args.end());
    args.insert(args.end(), {"-o", logPath + ",xml"});
    std::vector<char*> pointers;
    for (std::string& a : args) pointers.push_back(a.data());

    auto object = reg.make();
    bool classFailed = QTest::qExec(object.get(), int(pointers.size()), pointers.data()) != 0;
    ++ran;
    if (!qt.listsOnly) {
      const std::optional<ClassLog> log = readClassLog(QString::fromStdString(logPath));
      if (log)
        summary.push_back(std::string("Test class ") + reg.name + ": " + std::to_string(log->testFunctions) +
                          " test functions, " + std::to_string(log->passed + log->failed + log->skipped) +
                          " rows: " + std::to_string(log->passed) + " passed, " + std::to_string(log->failed) +
                          " failed, " + std::to_string(log->skipped) + " skipped");
      const char* why = nullptr;
      if (!log) why = "its Qt Test log could not be read";
      else if (!log->cleanupEntered)
        why = "Qt Test ran none of it: a class before it skipped in initTestCase, which stops every later class";
      else if (log->initSkipped)
        why = "it skipped in initTestCase, which stops every later class of this program: skip in its test functions";
      else if (log->testFunctions == 0) why = "it ran no test function";
      if (why && !classFailed) {
        std::cout << "FAIL!  : " << reg.name << ": " << why << std::endl;
        summary.push_back(std::string("Test class ") + reg.name + " failed: " + why);
        classFailed = true;
      }
    }
    if (classFailed) ++failed;
  }
  for (const std::string& line : summary) std::cout << line << std::endl;
  if (ran == 0) std::cout << "No test class of this program is named by -class" << std::endl;
  std::cout << "Test classes: " << ran << " run, " << failed << " failed" << std::endl;
  return (failed > 0 || ran == 0) ? 1 : 0;
}
