// The due check of the practice reminders: at `now`, which reminders of today's weekday fall
// due (at now, or within the next 15 minutes), and the notification for each while the app is
// in the background.
#pragma once

#include "models/user.h"
#include "support/prefs/prefs_handler.h"

#include <QDateTime>
#include <QFuture>

#include <optional>
#include <vector>

namespace wf {

class HandlePracticeReminder {
 public:
  static constexpr qint64 kWindowMs = 15 * 60 * 1000;

  explicit HandlePracticeReminder(QDateTime now) : now_(std::move(now)) {}
  const QDateTime& now() const { return now_; }

  // Checks today's reminders and notifies each due one; completes when every notification has
  // been handed on.
  QFuture<void> run();

  // Today's due reminders, one per due moment, in list order.
  static std::vector<ReminderDto> dueReminders(const Reminders& reminders, const QDateTime& now);
  // The reminder's time of day on now's date.
  static QDateTime dueMoment(const ReminderDto& reminder, const QDateTime& now);
  static bool isWithinNext15Minutes(const QDateTime& now, const QDateTime& moment);
  static QString reminderText(const std::optional<User>& user);

  // Due moments already notified in this run, so that two checks whose windows overlap do not
  // notify the same reminder twice.
  static void forgetDeliveredForTests();

 private:
  QFuture<void> showReminderNotification();
  QDateTime now_;
};

}  // namespace wf
