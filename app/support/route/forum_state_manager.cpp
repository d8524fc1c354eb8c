#include "support/route/forum_state_manager.h"

#include "support/route/controller_registry.h"

namespace wf {

ForumStateManager* ForumStateManager::instance() { return ControllerRegistry::find<ForumStateManager>(); }

void ForumStateManager::setLoading(bool loading) {
  loading_ = loading;
  emit changed();
}

}  // namespace wf
