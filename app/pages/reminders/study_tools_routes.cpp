/*
 * Registers the bookmark pages and then the reminder pages in one call.
 */
#include "pages/reminders/study_tools_routes.h"

#include "pages/bookmarks/bookmark_routes.h"
#include "pages/reminders/reminder_routes.h"

namespace wf {

void registerStudyToolsRoutes() {
  registerBookmarkRoutes();
  registerReminderRoutes();
}

}  // namespace wf
