/*
 * Ties the announcements route to a factory that makes a new page each time it is called.
 */
#include "pages/notifications/notification_routes.h"

#include "pages/notifications/notifications_page.h"
#include "support/route/route_generator.h"

namespace wf {

void registerNotificationRoutes() {
  RouteGenerator::setPage(QStringLiteral("/notifications-page"), [] { return new NotificationsPage; });
}

}  // namespace wf
