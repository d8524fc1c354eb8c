// What the roads through the real app share: the preference store open without a pending exam,
// the edition, every page registered (the test compiles app/entry/page_routes.cpp), the exam
// without its tools, the messages and platform-channel calls handed to the test while it lives
// (each call answered with success), and a root navigator of 1280x720 over them.
#pragma once

#include "root_navigator.h"
#include "settle.h"

#include "entry/page_routes.h"
#include "pages/exam/exam_page.h"
#include "support/prefs/prefs_handler.h"
#include "util/core/platform_channels.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <functional>
#include <optional>

namespace wf::test {

struct AppRoad {
  using Call = std::function<void(const QString& channel, const QString& method, const Json& args)>;

  explicit AppRoad(Helpers::MessageSink messages = {}, Call calls = {}) {
    if (!PrefsHandler::isOpen()) WF_FINISH(PrefsHandler::init());
    PrefsHandler::removeExam();
    PartnerParams::setPartner("wrenfield");
    ExamPage::setTools({});
    registerPageRoutes();
    Helpers::setMessageSink(messages ? std::move(messages) : [](QObject*, const QString&, Helpers::MessageStyle) {});
    PlatformChannels::setHandlerForTests([calls = std::move(calls)](const QString& channel, const QString& method,
                                                                    const Json& args, PlatformChannels::Reply reply) {
      if (calls) calls(channel, method, args);
      if (reply) reply(true, Json());
    });
    root.emplace();
  }
  ~AppRoad() {
    RootNavigator::closeDialogs();
    root.reset();
    PlatformChannels::setHandlerForTests({});
    Helpers::setMessageSink({});
  }
  AppRoad(const AppRoad&) = delete;
  AppRoad& operator=(const AppRoad&) = delete;

  Navigator* nav() const { return root->nav.get(); }

  std::optional<RootNavigator> root;
};

}  // namespace wf::test
