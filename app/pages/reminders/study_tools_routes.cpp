#include "pages/reminders/study_tools_routes.h"

#include "pages/bookmarks/bookmark_routes.h"
#include "pages/reminders/reminder_routes.h"

namespace wf {

void registerStudyToolsRoutes() {
  registerBookmarkRoutes();
  registerReminderRoutes();
  // The route table is filled once at start-up, after the preference store opened, which is
  // when the reminder check can first read the reminders.
  startPracticeReminderCheck();
}

}  // namespace wf
