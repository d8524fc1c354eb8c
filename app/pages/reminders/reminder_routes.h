#pragma once

namespace wf {
// "/practice-reminder-settings" and "/notification-test-page".
void registerReminderRoutes();
// The reminder check runs while the program runs: once now, then every 15 minutes.
void startPracticeReminderCheck();
}  // namespace wf
