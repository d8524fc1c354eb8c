/*
 * Registers the two reminder pages with RouteGenerator, giving for each path a factory that makes
 * a new page without a parent when called.
 */
#include "pages/reminders/reminder_routes.h"

#include "pages/reminders/notification_page_test.h"
#include "pages/reminders/practice_reminder_settings_page.h"
#include "support/route/route_generator.h"

namespace wf {

void registerReminderRoutes() {
  // The cast makes the lambda return QWidget* and not the page's own type.
  RouteGenerator::setPage(QStringLiteral("/practice-reminder-settings"),
                          [] { return static_cast<QWidget*>(new PracticeReminderSettingsPage); });
  RouteGenerator::setPage(QStringLiteral("/notification-test-page"),
                          [] { return static_cast<QWidget*>(new NotificationPageTest); });
}

}  // namespace wf
