/*
 * Fetches the page of forum threads and hands the result, the loading state or the error text to
 * the forum controller it is given.
 */
#include "fragments/forum/load_forum_threads.h"

#include "support/route/controller_registry.h"
#include "support/route/forum_state_manager.h"
#include "util/helpers/helpers.h"
#include "util/network/network_request.h"
#include "util/network/web_service.h"

#include <memory>

namespace wf {

void LoadForumThreads::run(ForumStateManager& manager) {
  NetworkRequest::get<PaginatedData<Thread>>(
      &manager, WebService::url(WebService::kThreads),
      [&manager](const BaseResponse<PaginatedData<Thread>>& response) { manager.setPage(response.data); },
      [&manager](bool loading) { manager.setLoading(loading); },
      [&manager](const QString& text) {
        manager.setFailure(text);
        Helpers::showMessageWithGet(text);
      });
}

void LoadForumThreads::install() {
  // A loader set earlier stays in place, so another one can be plugged in before this runs.
  if (!ForumStateManager::hasLoader()) ForumStateManager::setLoader(&LoadForumThreads::run);
}

ForumStateManager& LoadForumThreads::manager() {
  // The registry takes ownership of a new controller; callers get only a reference.
  if (ForumStateManager* registered = ForumStateManager::instance()) return *registered;
  return *ControllerRegistry::put(std::make_unique<ForumStateManager>());
}

}  // namespace wf
