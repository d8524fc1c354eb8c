/*
 * Registers factories for the forum's paths; no page is built here, only when its factory is
 * called.
 */
#include "pages/forum/forum_routes.h"

#include "fragments/forum/load_forum_threads.h"
#include "models/thread.h"
#include "pages/forum/create_thread_page.h"
#include "pages/forum/list_threads_page.h"
#include "pages/forum/show_thread_page.h"
#include "support/route/route_generator.h"

#include <memory>

namespace wf {

void registerForumRoutes() {
  LoadForumThreads::install();
  RouteGenerator::setPage("/forum-list-threads", [] { return new ListThreadsPage; });
  RouteGenerator::setPage("/forum-create-thread", [] { return new CreateThreadPage; });
  // Unlike the other two, this page needs a route argument, which must be a
  // std::shared_ptr<Thread> to match the factory.
  RouteGenerator::setPage<std::shared_ptr<Thread>>(
      "/forum-show-threads", [](const std::shared_ptr<Thread>& thread) { return new ShowThreadPage(thread); });
}

}  // namespace wf
