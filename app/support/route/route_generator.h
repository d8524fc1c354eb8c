// The route table: every page is opened by a route name and at most one argument. The table
// fixes the names, their order and how each route tests its argument; the areas that build the
// pages plug them in by name (see app/entry/page_routes.cpp). A name the table lacks, an
// argument that fails the route's test, or a route whose page is not plugged in yet, gives the
// error page.
#pragma once

#include "support/route/route_settings.h"
#include "util/core/log.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace wf {

enum class RouteArgTest {
  None,         // takes no argument; any argument is ignored
  Class,        // exactly the given type (a null record fails)
  NoneOrClass,  // absent, or exactly the given type
  Text,         // a QString
  Map,          // a RouteMap holding the two keys with exactly the given types
  Cast,         // absent or the given type, handed on as an optional value
};

// Where a step ahead (RouteGenerator::AheadStep) keeps the piece it built until the next page
// takes it: one at a time, parentless, and dropped with the step's context unless a page has
// taken it (given it a parent) by then.
template <class T>
class PieceAhead {
 public:
  // Keeps `piece` in place of the one kept before, which goes.
  void put(T* piece, QObject* context) {
    drop();
    piece_ = piece;
    if (!context || !piece) return;
    QObject::connect(context, &QObject::destroyed, piece, [piece = QPointer<T>(piece)] {
      if (piece && !piece->parentWidget()) delete piece.data();
    });
  }
  // The piece kept, now the caller's; nullptr when none is kept.
  T* take() { return std::exchange(piece_, nullptr).data(); }
  void drop() { delete take(); }
  bool has() const { return !piece_.isNull(); }

 private:
  QPointer<T> piece_;
};

class RouteGenerator {
 public:
  struct Route {
    QString name;
    RouteArgTest test;
    QStringList mapKeys;  // the two keys of a map route
  };
  // The 39 routes, in the order they are compared.
  static const std::vector<Route>& table();
  static const Route* find(const QString& name);

  static QWidget* generateRoute(const RouteSettings& settings);
  static QWidget* errorPage();

  // Plugging in pages. Each returns false (and logs) when the route is not in the table or
  // tests its argument in another way than the factory's shape. Arg is the argument's exact
  // type: std::shared_ptr<Record>, QString or int.
  //   routes without argument:
  static bool setPage(const QString& name, std::function<QWidget*()> make);
  //   Class and Text routes: the argument, which passed the test:
  template <class Arg>
  static bool setPage(const QString& name, std::type_identity_t<std::function<QWidget*(const Arg&)>> make) {
    const RouteArgTest shape = std::is_same_v<Arg, QString> ? RouteArgTest::Text : RouteArgTest::Class;
    return plug(name, {shape}, accepts<Arg>(),
                [make](const std::any& a) { return make(std::any_cast<const Arg&>(a)); });
  }
  //   NoneOrClass and Cast routes: the argument, or nullopt when it was absent:
  template <class Arg>
  static bool setOptionalPage(const QString& name,
                              std::type_identity_t<std::function<QWidget*(std::optional<Arg>)>> make) {
    return plug(name, {RouteArgTest::NoneOrClass, RouteArgTest::Cast}, accepts<Arg>(), [make](const std::any& a) {
      return make(a.has_value() ? std::optional<Arg>(std::any_cast<const Arg&>(a)) : std::nullopt);
    });
  }
  //   Map routes: the records under the table's first and second key:
  template <class A, class B>
  static bool setMapPage(const QString& name,
                         std::type_identity_t<std::function<QWidget*(std::shared_ptr<A>, std::shared_ptr<B>)>> make) {
    const Route* route = find(name);
    if (!route || route->test != RouteArgTest::Map) return plug(name, {RouteArgTest::Map}, {}, {});
    const QString first = route->mapKeys.value(0), second = route->mapKeys.value(1);
    auto acceptA = accepts<std::shared_ptr<A>>(), acceptB = accepts<std::shared_ptr<B>>();
    return plug(
        name, {RouteArgTest::Map},
        [=](const std::any& a) {
          if (a.type() != typeid(RouteMap)) return false;
          const auto& map = std::any_cast<const RouteMap&>(a);
          for (const auto& [key, value] : map)
            if (!value.has_value()) return false;
          auto i = map.find(first), j = map.find(second);
          return i != map.end() && j != map.end() && acceptA(i->second) && acceptB(j->second);
        },
        [=](const std::any& a) {
          const auto& map = std::any_cast<const RouteMap&>(a);
          return make(std::any_cast<std::shared_ptr<A>>(map.at(first)),
                      std::any_cast<std::shared_ptr<B>>(map.at(second)));
        });
  }
  // Work done a short step a turn before a route's page is opened without an argument, so
  // that the turn which opens it is short too: each step builds a piece that the route's next
  // page takes; a piece not taken goes with `context`. Set after the page, which drops them
  // when plugged again; false (and logged) when the route has no page.
  using AheadStep = std::function<void(QObject* context)>;
  static bool setAhead(const QString& name, std::function<std::vector<AheadStep>()> steps);
  // The steps, made now, so each sees the state at the time of the move; none when not set.
  static std::vector<AheadStep> ahead(const QString& name);
  // Runs `steps` one a turn of the event loop, the first now, each with `context`, then `done`;
  // it stops once `page` is no longer the navigator's current page.
  static void runAhead(std::vector<AheadStep> steps, QWidget* page, QObject* context, std::function<void()> done = {});

  static void clearPagesForTests();

 private:
  using Accepts = std::function<bool(const std::any&)>;
  using Build = std::function<QWidget*(const std::any&)>;
  static bool plug(const QString& name, std::initializer_list<RouteArgTest> shapes, Accepts accepts, Build build);

  template <class T>
  static bool notNull(const T&) {
    return true;
  }
  template <class T>
  static bool notNull(const std::shared_ptr<T>& p) {
    return p != nullptr;
  }
  template <class Arg>
  static Accepts accepts() {
    return [](const std::any& a) { return a.type() == typeid(Arg) && notNull(std::any_cast<const Arg&>(a)); };
  }
};

}  // namespace wf
