// Stand-ins for the routes that lead out of the pages under test, each recording its opening:
// the route's name and what it was handed. An area's recorder picks its routes and their pages.
#pragma once

#include "route_stubs.h"

#include "support/route/route_generator.h"

#include <QString>
#include <QStringList>

#include <any>
#include <optional>
#include <vector>

namespace wf::test {

struct OpenedRoutes : RouteStubs {
  QStringList opened;            // the names, in the order they were opened
  std::vector<std::any> handed;  // what each was handed; empty for a route without an argument

  QStringList names() const { return opened; }
  // What the i-th opened route was handed, as its page takes it.
  template <class T>
  T handedAt(int i) const {
    return std::any_cast<T>(handed.at(std::size_t(i)));
  }
  // What the latest route that takes an argument was handed.
  template <class T>
  T lastHanded() const {
    for (auto it = handed.rbegin(); it != handed.rend(); ++it)
      if (it->has_value()) return std::any_cast<T>(*it);
    throw std::bad_any_cast();
  }

  // `name` opens a plain page with the object name `page`: without an argument, ...
  void plug(const QString& name, const QString& page) {
    RouteGenerator::setPage(name, [this, name, page] { return record(name, {}, page); });
  }
  // ... with an Arg, ...
  template <class Arg>
  void plugWith(const QString& name, const QString& page) {
    RouteGenerator::setPage<Arg>(name, [this, name, page](const Arg& arg) { return record(name, arg, page); });
  }
  // ... or with an Arg or none (recorded as a std::optional<Arg>).
  template <class Arg>
  void plugOptional(const QString& name, const QString& page) {
    RouteGenerator::setOptionalPage<Arg>(
        name, [this, name, page](std::optional<Arg> arg) { return record(name, arg, page); });
  }

 private:
  QWidget* record(const QString& name, std::any argument, const QString& page) {
    opened << name;
    handed.push_back(std::move(argument));
    return stub(page);
  }
};

}  // namespace wf::test
