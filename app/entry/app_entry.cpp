// The entry point the engine calls with its host: fixes the edition of this build, then starts
// the app without waiting for it.
#include "app_host.h"
#include "entry/app_services.h"
#include "entry/page_routes.h"
#include "entry/single_instance.h"
#include "support/route/app_start.h"
#include "util/core/app_paths.h"
#include "util/core/asset_bundle.h"
#include "util/core/platform_channels.h"

#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

QPointer<QWidget>& mountedRoot() {
  static QPointer<QWidget> root;
  return root;
}

void bringWindowForward() {
  QWidget* root = mountedRoot();
  if (!root) return;
  QWidget* window = root->window();
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int engine_app_main(const EngineAppHost* host) {
  wf::AppPaths::setNames(QString::fromUtf8(host->organisation), QString::fromUtf8(host->application));
  if (!wf::SingleInstance::claim(wf::AppPaths::appSupportDir(), bringWindowForward)) {
    // Nothing of this copy has been opened or written yet; it ends here, before its window shows.
    std::fflush(nullptr);
    std::_Exit(0);
  }
  if (qEnvironmentVariableIsEmpty("WF_ASSETS_DIR")) wf::AssetBundle::setRoot(QString::fromUtf8(host->assets_path));
  wf::PlatformChannels::setHost(host);
  wf::AppStart::main(
      "wrenfield",
      [host](QWidget* root) {
        mountedRoot() = root;
        host->mount_root(host->context, root);
      },
      wf::registerPageRoutes, wf::startAppServices);
  return 0;
}
