// A root navigator of a chosen size, a fresh data folder and preference store per test, and
// stand-in pages for the routes that lead out of the pages under test.
#pragma once

#include "models/user.h"
#include "support/prefs/prefs_handler.h"
#include "support/prefs/settings_prefs_handler.h"
#include "support/responsive/window_metrics.h"
#include "support/route/app_global_provider.h"
#include "support/route/navigator.h"
#include "support/route/route_generator.h"
#include "test_registry.h"
#include "util/partners/partner_params.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

namespace wf::test {

// Records each page opened by name, with the argument it was given, in place of the real pages.
struct RouteRecorder {
  struct Opened {
    QString name;
    std::optional<User> user;  // "/user-details-page": the user handed in
    std::optional<int> tab;    // "/home": the start tab
  };
  std::vector<Opened> opened;

  explicit RouteRecorder(bool withUserDetails = true) {
    RouteGenerator::clearPagesForTests();
    RouteGenerator::setOptionalPage<int>("/home", [this](std::optional<int> tab) {
      opened.push_back({"/home", std::nullopt, tab});
      return stub("FakeHomePage");
    });
    if (withUserDetails)
      RouteGenerator::setOptionalPage<std::shared_ptr<User>>(
          "/user-details-page", [this](std::optional<std::shared_ptr<User>> user) {
            opened.push_back({"/user-details-page", user ? std::optional<User>(**user) : std::nullopt, {}});
            return stub("FakeUserDetailsPage");
          });
  }
  ~RouteRecorder() { RouteGenerator::clearPagesForTests(); }
  QStringList names() const {
    QStringList out;
    for (const Opened& o : opened) out << o.name;
    return out;
  }
  static QWidget* stub(const QString& name) {
    auto* w = new QWidget;
    w->setObjectName(name);
    return w;
  }
};

struct Root {
  std::unique_ptr<Navigator> nav = std::make_unique<Navigator>();
  explicit Root(QSize size) {
    PartnerParams::setPartner("wrenfield");
    nav->resize(size);
    WindowMetrics::setRoot(nav.get());
    nav->show();
    QCoreApplication::processEvents();
  }
  ~Root() { WindowMetrics::setRoot(nullptr); }
  QString topName() const { return nav->currentPage() ? nav->currentPage()->objectName() : QString(); }
};

// A new run on an empty application-support folder: no stored user, no settings.
inline void freshRun(const QString& tag) {
  freshDataDir(tag);
  PrefsHandler::closeForTests();
  PrefsHandler::init().waitForFinished();
  SettingsPrefsHandler::instance().resetForTests();
  AppGlobalProvider::instance().resetForTests();
}

// The same folder, as at the next start of the app.
inline void nextRun() {
  PrefsHandler::closeForTests();
  PrefsHandler::init().waitForFinished();
  SettingsPrefsHandler::instance().resetForTests();
  AppGlobalProvider::instance().resetForTests();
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
