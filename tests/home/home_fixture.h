// A root navigator of a chosen size on a fresh preference store, the desktop home's controller,
// recorders for the platform channels and user messages, and marker pages for the routes the
// home leads to.
#pragma once

#include "dto/app_global_provider.h"
#include "fragments/home/home_hooks.h"
#include "layout/platform/platform_state_manager.h"
#include "pages/home/home_bars.h"
#include "pages/home/home_page.h"
#include "pointer_click.h"
#include "root_navigator.h"
#include "settle.h"
#include "support/prefs/prefs_handler.h"
#include "support/responsive/window_metrics.h"
#include "support/route/controller_registry.h"
#include "support/route/navigator.h"
#include "support/route/route_generator.h"
#include "test_registry.h"
#include "util/core/clock.h"
#include "util/core/platform_channels.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QApplication>
#include <QAbstractScrollArea>
#include <QDialog>
#include <QToolButton>
#include <QTest>

#include <memory>

namespace wf::test {

// Every route of the table opens a marker page named after it, except "/home" (the real page).
inline void plugMarkerPages() {
  RouteGenerator::clearPagesForTests();
  for (const RouteGenerator::Route& route : RouteGenerator::table()) {
    const QString name = route.name;
    if (name == "/home") continue;
    auto marker = [name] {
      auto* w = new QWidget;
      w->setObjectName("Marker:" + name);
      return w;
    };
    switch (route.test) {
      case RouteArgTest::None: RouteGenerator::setPage(name, marker); break;
      case RouteArgTest::Text:
        RouteGenerator::setPage<QString>(name, [marker](const QString&) { return marker(); });
        break;
      case RouteArgTest::NoneOrClass:
        RouteGenerator::setOptionalPage<std::shared_ptr<User>>(name, [marker](auto) { return marker(); });
        break;
      default: break;
    }
  }
  RouteGenerator::setOptionalPage<int>("/home", [](std::optional<int> tab) -> QWidget* { return new HomePage(tab); });
}

struct Calls {
  struct Call {
    QString channel, method;
    Json args;
  };
  std::vector<Call> calls;
  QStringList messages;
  bool answer = true;
  Calls() {
    PlatformChannels::setHandlerForTests(
        [this](const QString& channel, const QString& method, const Json& args, PlatformChannels::Reply reply) {
          calls.push_back({channel, method, args});
          if (reply) reply(true, Json(answer));
        });
    Helpers::setMessageSink([this](QObject*, const QString& text, Helpers::MessageStyle) { messages << text; });
  }
  ~Calls() {
    PlatformChannels::setHandlerForTests({});
    Helpers::setMessageSink({});
  }
  QStringList urls(const QString& method) const {
    QStringList out;
    for (const Call& c : calls)
      if (c.method == method && c.args.contains("url")) out << QString::fromStdString(c.args["url"].get<std::string>());
    return out;
  }
};

// The root navigator of the home tests; the dialogs a test left open are rejected and the
// pages closed before it goes.
struct HomeRoot : RootNavigator {
  using RootNavigator::RootNavigator;
  ~HomeRoot() {
    closeDialogs();
    nav.reset();
    QCoreApplication::processEvents();
  }
  void resize(int width, int height = 800) { RootNavigator::resize(QSize(width, height)); }
  HomePage* home() const { return qobject_cast<HomePage*>(nav->currentPage()); }
};

// The state of a new run: the Qor edition, the desktop home on its first tab, no user.
inline void freshHomeRun(const QString& tag) {
  freshDataDir(tag);
  PrefsHandler::closeForTests();
  WF_FINISH(PrefsHandler::init());
  PartnerParams::setPartner("wrenfield");
  AppGlobalProvider::instance().resetForTests();
  ControllerRegistry::clearForTests();
  ControllerRegistry::put(std::make_unique<PlatformStateManager>());
  HomeHooks::clearForTests();
  // Start-up actions run only when a test asks for them.
  Clock::setSchedulerForTests([](int, QObject*, std::function<void()>) {});
  plugMarkerPages();
}

// A click as a real pointer's, to the widget under the point.
using pointer::click;

}  // namespace wf::test
