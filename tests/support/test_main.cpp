#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <iostream>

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

int main(int argc, char** argv) {
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  wf::test::freshDataDir("default");

  // "-class Name" picks classes; every other argument goes to Qt Test.
  std::vector<std::string> only;
  std::vector<char*> qtArgs{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc) {
      only.emplace_back(argv[++i]);
    } else {
      qtArgs.push_back(argv[i]);
    }
  }

  int failed = 0, ran = 0;
  for (const auto& reg : wf::test::registry()) {
    if (!only.empty() && std::find(only.begin(), only.end(), reg.name) == only.end()) continue;
    auto object = reg.make();
    failed += QTest::qExec(object.get(), int(qtArgs.size()), qtArgs.data()) != 0 ? 1 : 0;
    ++ran;
  }
  std::cout << "Test classes: " << ran << " run, " << failed << " failed" << std::endl;
  return (failed > 0 || ran == 0) ? 1 : 0;
}
