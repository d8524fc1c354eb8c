// The base of the route recorders of the page tests: an empty route table while it lives, and
// the plain stand-in page that a recorded route opens.
#pragma once

#include "support/route/route_generator.h"

#include <QString>
#include <QWidget>

namespace wf::test {

struct RouteStubs {
  RouteStubs() { RouteGenerator::clearPagesForTests(); }
  ~RouteStubs() { RouteGenerator::clearPagesForTests(); }
  RouteStubs(const RouteStubs&) = delete;
  RouteStubs& operator=(const RouteStubs&) = delete;

  static QWidget* stub(const QString& objectName) {
    auto* w = new QWidget;
    w->setObjectName(objectName);
    return w;
  }
};

}  // namespace wf::test
