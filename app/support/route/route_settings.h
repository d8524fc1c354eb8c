// A navigation request: a route name and at most one argument.
//
// Argument conventions (what the route table tests by exact type):
//  - a record: std::shared_ptr<T> (never null), so the page gets the same object the caller has;
//  - a text: QString;
//  - a whole number: int;
//  - two values: RouteMap, with the keys the route names.
#pragma once

#include <QString>

#include <any>
#include <map>

namespace wf {

using RouteMap = std::map<QString, std::any>;

struct RouteSettings {
  QString name;
  std::any argument;
};

}  // namespace wf
