/*
 * Keeps the selected tab and the pop flag, signals their changes, and works out tab positions from
 * the edition's features.
 */
#include "layout/platform/platform_state_manager.h"

#include "support/route/controller_registry.h"
#include "util/partners/partner_params.h"

namespace wf {

PlatformStateManager* PlatformStateManager::instance() { return ControllerRegistry::find<PlatformStateManager>(); }

int PlatformStateManager::changePageByIndex(int index) {
  if (pageIndex_ != index) {
    pageIndex_ = index;
    emit pageIndexChanged(index);
  }
  return pageIndex_;
}

void PlatformStateManager::popPage(bool flag) {
  popFlag_ = flag;
  emit changed();
}

int PlatformStateManager::profileTabIndex() {
  const PartnerParams& p = PartnerParams::instance();
  // With both forum and tutor this gives 3, with one of them 2, with neither 1.
  return 1 + (p.hasForum() ? 1 : 0) + (p.hasTutor() ? 1 : 0);
}

int PlatformStateManager::tutorTabIndex() {
  const PartnerParams& p = PartnerParams::instance();
  // The tutor tab follows the forum; -1 stands for no such tab.
  return p.hasTutor() ? 1 + (p.hasForum() ? 1 : 0) : -1;
}

}  // namespace wf
