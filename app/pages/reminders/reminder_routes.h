#pragma once

namespace wf {
// "/practice-reminder-settings" and "/notification-test-page".
void registerReminderRoutes();
}  // namespace wf
