#pragma once

namespace wf {
// "/notifications-page": the announcements.
void registerNotificationRoutes();
}  // namespace wf
