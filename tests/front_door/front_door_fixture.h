// A root navigator of a chosen size, a fresh data folder and preference store per test, and
// stand-in pages for the routes that lead out of the pages under test.
#pragma once

#include "dto/app_global_provider.h"
#include "fake_web_service.h"
#include "root_navigator.h"
#include "opened_routes.h"
#include "settle.h"
#include "models/user.h"
#include "support/prefs/prefs_handler.h"
#include "support/prefs/settings_prefs_handler.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "support/route/route_generator.h"
#include "test_registry.h"
#include "util/core/app_paths.h"
#include "util/core/clock.h"
#include "util/core/platform_channels.h"
#include "util/partners/partner_params.h"

#include <QPointer>

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

namespace wf::test {

// Records each page opened by name, with the argument it was given, in place of the real pages.
struct RouteRecorder : OpenedRoutes {
  explicit RouteRecorder(bool withUserDetails = true) {
    plugOptional<int>("/home", "FakeHomePage");
    if (withUserDetails) plugOptional<std::shared_ptr<User>>("/user-details-page", "FakeUserDetailsPage");
  }
  // The start tab the i-th opened route was handed ("/home"); none for another route.
  std::optional<int> tabAt(int i) const {
    return opened.at(i) == QLatin1String("/home") ? handedAt<std::optional<int>>(i) : std::nullopt;
  }
  // The user the i-th opened route was handed ("/user-details-page"); none for another route.
  std::optional<User> userAt(int i) const {
    if (opened.at(i) != QLatin1String("/user-details-page")) return std::nullopt;
    const auto user = handedAt<std::optional<std::shared_ptr<User>>>(i);
    return user ? std::optional<User>(**user) : std::nullopt;
  }
};

using Root = RootNavigator;

// The app's one-shot waits, run by hand: nothing waits in real time.
struct ManualTimers {
  struct Pending {
    qint64 due;
    int ms;
    QPointer<QObject> context;
    bool hadContext;
    std::function<void()> fn;
  };
  qint64 now = 0;
  std::vector<Pending> pending;

  ManualTimers() {
    Clock::setSchedulerForTests([this](int ms, QObject* context, std::function<void()> fn) {
      pending.push_back({now + ms, ms, context, context != nullptr, std::move(fn)});
    });
  }
  ~ManualTimers() { Clock::setSchedulerForTests({}); }
  // The lengths of the waits still pending, in the order they were asked for.
  QList<int> waits() const {
    QList<int> out;
    for (const Pending& p : pending) out << p.ms;
    return out;
  }
  // Lets ms pass: every wait that falls due runs in order, unless its context is gone.
  void advance(qint64 ms) {
    const qint64 until = now + ms;
    for (;;) {
      auto next = pending.end();
      for (auto it = pending.begin(); it != pending.end(); ++it)
        if (it->due <= until && (next == pending.end() || it->due < next->due)) next = it;
      if (next == pending.end()) break;
      Pending due = std::move(*next);
      pending.erase(next);
      now = due.due;
      if (!due.hadContext || due.context) due.fn();
    }
    now = until;
  }
};

// Records the platform-channel calls (window set-up) and answers each with success.
struct ChannelRecorder {
  QStringList calls;  // "channel/method"
  ChannelRecorder() {
    PlatformChannels::setHandlerForTests(
        [this](const QString& channel, const QString& method, const Json&, PlatformChannels::Reply reply) {
          calls << channel + "/" + method;
          if (reply) reply(true, Json());
        });
  }
  ~ChannelRecorder() { PlatformChannels::setHandlerForTests({}); }
};

// A new run on an empty application-support folder: no stored user, no settings.
inline void freshRun(const QString& tag) {
  PartnerParams::setPartner("wrenfield");
  freshDataDir(tag);
  PrefsHandler::closeForTests();
  WF_FINISH(PrefsHandler::init());
  SettingsPrefsHandler::instance().resetForTests();
  AppGlobalProvider::instance().resetForTests();
}

// The same folder, as at the next start of the app.
inline void nextRun() {
  PrefsHandler::closeForTests();
  WF_FINISH(PrefsHandler::init());
  SettingsPrefsHandler::instance().resetForTests();
  AppGlobalProvider::instance().resetForTests();
}

// The user as the preference file holds it (not through the record's reader).
inline Json storedUserJson() {
  QFile file(AppPaths::appSupportFile(PrefsHandler::kFileName));
  if (!file.open(QIODevice::ReadOnly)) return Json();
  const Json prefs = Json::parse(file.readAll().toStdString(), nullptr, false);
  if (!prefs.is_object() || !prefs.contains("user") || !prefs["user"].is_string()) return Json();
  return Json::parse(prefs["user"].get<std::string>(), nullptr, false);
}

inline User sampleUser() {
  User u("Ada Obi", "08030000000", "ada");
  u.id = 12;  // registered already: nothing is sent
  u.email = QString("ada@example.com");
  u.country = "Ghana";
  u.gender = "female";
  u.type = "parent";
  return u;
}

}  // namespace wf::test
