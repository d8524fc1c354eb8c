// The program as it starts, for the tests that look at all of its screens.
#pragma once

#include "open_prefs.h"

#include "entry/page_routes.h"
#include "layout/platform/platform_state_manager.h"
#include "support/prefs/prefs_handler.h"
#include "support/route/app_start.h"
#include "support/route/controller_registry.h"
#include "util/core/platform_channels.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <memory>

namespace wf::test {

// The preferences open without a stored exam, messages dropped, the edition's fonts and palette
// (the pages' light grey and the highlight), the platform state and the page routes as the
// program has them, and every platform channel saying it did what it was asked.
inline void startAsTheProgram(const QString& edition) {
  openPrefs();
  PrefsHandler::removeExam();
  Helpers::setMessageSink([](QObject*, const QString&, Helpers::MessageStyle) {});
  PartnerParams::setPartner(edition);
  AppStart::applyTheme();
  if (!PlatformStateManager::instance()) ControllerRegistry::put(std::make_unique<PlatformStateManager>());
  registerPageRoutes();
  PlatformChannels::setHandlerForTests([](const QString&, const QString&, const Json&, PlatformChannels::Reply reply) {
    if (reply) reply(true, Json());
  });
}

}  // namespace wf::test
