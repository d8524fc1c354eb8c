// Fetches the first page of forum threads into the app-wide forum controller.
#pragma once

namespace wf {

class ForumStateManager;

class LoadForumThreads {
 public:
  static void run(ForumStateManager& manager);
  // Plugs run() into ForumStateManager::loadData (once is enough; again changes nothing).
  static void install();
  // The registered controller, registering one when start-up has not (a view built on its own).
  static ForumStateManager& manager();
};

}  // namespace wf
