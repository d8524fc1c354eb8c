#include "entry/app_services.h"

#include "components/custom_param.h"
#include "support/notifications/reminders/local_notifications.h"
#include "support/notifications/reminders/work_manager_handler.h"

namespace wf {

void startAppServices() {
  LocalNotifications::instance().setTitle(CustomParam::instance().appName());
  callbackDispatcher();
  WorkManagerHandler::instance().schedulePracticeReminder();
}

}  // namespace wf
