#include "pages/reminders/reminder_routes.h"

#include "components/custom_param.h"
#include "pages/reminders/notification_page_test.h"
#include "pages/reminders/practice_reminder_settings_page.h"
#include "support/notifications/reminders/local_notifications.h"
#include "support/notifications/reminders/work_manager_handler.h"
#include "support/route/route_generator.h"

namespace wf {

void registerReminderRoutes() {
  RouteGenerator::setPage(QStringLiteral("/practice-reminder-settings"),
                          [] { return static_cast<QWidget*>(new PracticeReminderSettingsPage); });
  RouteGenerator::setPage(QStringLiteral("/notification-test-page"),
                          [] { return static_cast<QWidget*>(new NotificationPageTest); });
}

void startPracticeReminderCheck() {
  LocalNotifications::instance().setTitle(CustomParam::instance().appName());
  callbackDispatcher();
  WorkManagerHandler::instance().schedulePracticeReminder();
}

}  // namespace wf
