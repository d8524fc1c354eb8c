// Several Qt Test classes in one executable: each test file registers its class with
// WF_REGISTER_TEST(Class); the shared main runs them all (or those named on the command line
// with -class Name) and fails when any fails.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace wf::test {

struct Registration {
  const char* name;
  std::function<std::unique_ptr<QObject>()> make;
};

std::vector<Registration>& registry();

struct Registrar {
  Registrar(const char* name, std::function<std::unique_ptr<QObject>()> make) {
    registry().push_back({name, std::move(make)});
  }
};

// A fresh folder for the application-support and documents folders of one test.
QString freshDataDir(const QString& tag);

}  // namespace wf::test

#define WF_REGISTER_TEST(Class) \
  static ::wf::test::Registrar wf_registrar_##Class(#Class, [] { return std::make_unique<Class>(); });
