// What the event tests share: event and leader-board texts as the service sends them (in the
// shared event_samples.h), a root
// navigator of a chosen size, stand-ins for the routes that lead out, and a pinned clock.
#pragma once

#include "event_samples.h"
#include "online_fixture.h"
#include "open_prefs.h"
#include "root_navigator.h"
#include "route_stubs.h"
#include "settle.h"

#include "models/event.h"
#include "models/exam/exam.h"
#include "support/prefs/prefs_handler.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "support/route/route_generator.h"
#include "util/core/clock.h"
#include "util/partners/partner_params.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <any>
#include <memory>

namespace wf::test {

// Pages of the routes that lead out of the pages under test, recorded with their argument.
struct RouteRecorder : RouteStubs {
  QStringList opened;
  std::any lastArgument;

  explicit RouteRecorder(const QStringList& names) {
    for (const QString& name : names) plug(name);
  }
  void plug(const QString& name) {
    if (name == QLatin1String("/exam-page")) {
      RouteGenerator::setPage<std::shared_ptr<Exam>>(name, [this, name](const std::shared_ptr<Exam>& exam) {
        opened << name;
        lastArgument = exam;
        return stub(name);
      });
      return;
    }
    if (name == QLatin1String("list-challenge-events")) {
      RouteGenerator::setPage(name, [this, name] {
        opened << name;
        return stub(name);
      });
      return;
    }
    RouteGenerator::setPage<std::shared_ptr<Event>>(name, [this, name](const std::shared_ptr<Event>& event) {
      opened << name;
      lastArgument = event;
      return stub(name);
    });
  }
  std::shared_ptr<Event> lastEvent() const { return std::any_cast<std::shared_ptr<Event>>(lastArgument); }
  std::shared_ptr<Exam> lastExam() const { return std::any_cast<std::shared_ptr<Exam>>(lastArgument); }
  static QWidget* stub(const QString& name) { return RouteStubs::stub("Stub:" + name); }
};

using Root = RootNavigator;

struct PinnedClock {
  explicit PinnedClock(const QDateTime& at) { Clock::setFixedForTests(at); }
  ~PinnedClock() { Clock::setNowForTests({}); }
};


}  // namespace wf::test
