// The entry point the engine calls with its host: fixes the edition of this build, then starts
// the app without waiting for it.
#include "app_host.h"
#include "entry/page_routes.h"
#include "support/route/app_start.h"
#include "util/core/app_paths.h"
#include "util/core/asset_bundle.h"
#include "util/core/platform_channels.h"

extern "C" __attribute__((visibility("default"))) int engine_app_main(const EngineAppHost* host) {
  wf::AppPaths::setNames(QString::fromUtf8(host->organisation), QString::fromUtf8(host->application));
  if (qEnvironmentVariableIsEmpty("WF_ASSETS_DIR")) wf::AssetBundle::setRoot(QString::fromUtf8(host->assets_path));
  wf::PlatformChannels::setHost(host);
  wf::AppStart::main("wrenfield", [host](QWidget* root) { host->mount_root(host->context, root); },
                     wf::registerPageRoutes);
  return 0;
}
