// What the event tests share: event and leader-board texts as the service sends them (in the
// shared event_samples.h), a root
// navigator of a chosen size, stand-ins for the routes that lead out, and a pinned clock.
#pragma once

#include "event_samples.h"
#include "online_fixture.h"
#include "open_prefs.h"
#include "root_navigator.h"
#include "opened_routes.h"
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

#include <memory>

namespace wf::test {

// Pages of the routes that lead out of the pages under test, recorded with their argument.
struct RouteRecorder : OpenedRoutes {
  explicit RouteRecorder(const QStringList& names) {
    for (const QString& name : names) {
      if (name == QLatin1String("/exam-page")) plugWith<std::shared_ptr<Exam>>(name, "Stub:" + name);
      else if (name == QLatin1String("list-challenge-events")) plug(name, "Stub:" + name);
      else plugWith<std::shared_ptr<Event>>(name, "Stub:" + name);
    }
  }
  std::shared_ptr<Event> lastEvent() const { return lastHanded<std::shared_ptr<Event>>(); }
  std::shared_ptr<Exam> lastExam() const { return lastHanded<std::shared_ptr<Exam>>(); }
};

using Root = RootNavigator;

struct PinnedClock {
  explicit PinnedClock(const QDateTime& at) { Clock::setFixedForTests(at); }
  ~PinnedClock() { Clock::setNowForTests({}); }
};

}  // namespace wf::test
