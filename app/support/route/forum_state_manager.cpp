/*
 * Stores what a plugged-in loader reports about the forum's threads and emits changed after each
 * update; the loader is kept outside the controller, so it can be set before one exists.
 */
#include "support/route/forum_state_manager.h"

#include "support/route/controller_registry.h"
#include "util/core/log.h"

namespace wf {
namespace {

ForumStateManager::Loader& loaderSlot() {
  static ForumStateManager::Loader loader;
  return loader;
}

}  // namespace

ForumStateManager* ForumStateManager::instance() { return ControllerRegistry::find<ForumStateManager>(); }

void ForumStateManager::setLoader(Loader loader) { loaderSlot() = std::move(loader); }

bool ForumStateManager::hasLoader() { return bool(loaderSlot()); }

void ForumStateManager::loadData() {
  failure_.reset();
  if (loaderSlot()) {
    loaderSlot()(*this);
  } else {
    log(QStringLiteral("Forum: no loader plugged in"));
  }
  // Emitted even with no loader, and in addition to what the loader's own calls to the setters
  // emit.
  emit changed();
}

void ForumStateManager::setLoading(bool loading) {
  loading_ = loading;
  emit changed();
}

void ForumStateManager::setPage(std::optional<PaginatedData<Thread>> page) {
  page_ = page ? std::make_shared<PaginatedData<Thread>>(std::move(*page)) : nullptr;
  failure_.reset();
  emit changed();
}

void ForumStateManager::setFailure(const QString& text) {
  failure_ = text;
  emit changed();
}

std::shared_ptr<Thread> ForumStateManager::threadAt(int index) const {
  if (!page_ || index < 0 || index >= int(page_->data.size())) return nullptr;
  // This pointer shares ownership of the whole page but points at one thread, so a thread still in
  // use survives a later setPage.
  return std::shared_ptr<Thread>(page_, &page_->data[std::size_t(index)]);
}

}  // namespace wf
