// The entry point the engine calls with its host.
#include "app_host.h"
#include "util/core/app_paths.h"
#include "util/core/asset_bundle.h"
#include "util/core/log.h"
#include "util/core/platform_channels.h"

#include <QLabel>

extern "C" __attribute__((visibility("default"))) int engine_app_main(const EngineAppHost* host) {
  wf::AppPaths::setNames(QString::fromUtf8(host->organisation), QString::fromUtf8(host->application));
  if (qEnvironmentVariableIsEmpty("WF_ASSETS_DIR")) wf::AssetBundle::setRoot(QString::fromUtf8(host->assets_path));
  wf::PlatformChannels::setHost(host);
  wf::log("Edition: wrenfield");
  auto* root = new QLabel("UTME Practice");
  root->setAlignment(Qt::AlignCenter);
  host->mount_root(host->context, root);
  return 0;
}
