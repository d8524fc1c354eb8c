/*
 * Picks the reminders due around a fixed moment and shows a notification for each one not yet
 * handled in this process. The weekday list is filtered by time first, then by the set of moments
 * already taken, and only then is the app's background state asked for. That set is shared by all
 * instances, because each check may use a new object.
 */
#include "support/notifications/reminders/handle_practice_reminder.h"

#include "support/notifications/reminders/local_notifications.h"
#include "util/helpers/helpers.h"

#include <QFutureSynchronizer>
#include <QSet>

namespace wf {

namespace {

QSet<qint64>& delivered() {
  static QSet<qint64> moments;
  return moments;
}

}  // namespace

QDateTime HandlePracticeReminder::dueMoment(const ReminderDto& reminder, const QDateTime& now) {
  return QDateTime(now.date(), reminder.timeOfDay(), now.timeSpec());
}

bool HandlePracticeReminder::isWithinNext15Minutes(const QDateTime& now, const QDateTime& moment) {
  // Both ends are open: at 10:00, a moment of 10:14 is inside, while 10:00 and 10:15 are not. The
  // caller adds the case of a moment equal to now itself.
  return moment > now && moment < now.addMSecs(kWindowMs);
}

std::vector<ReminderDto> HandlePracticeReminder::dueReminders(const Reminders& reminders, const QDateTime& now) {
  // Qt numbers the weekdays from 1 for Monday to 7 for Sunday, and the stored lists are looked up
  // by that number as text.
  const auto* list = reminders.find(QString::number(now.date().dayOfWeek()));
  if (!list) return {};
  std::vector<ReminderDto> out;
  QSet<qint64> moments;
  for (const ReminderDto& r : *list) {
    const QDateTime due = dueMoment(r, now);
    if (due != now && !isWithinNext15Minutes(now, due)) continue;
    if (moments.contains(due.toMSecsSinceEpoch())) continue;  // the same time twice fires once
    moments.insert(due.toMSecsSinceEpoch());
    out.push_back(r);
  }
  return out;
}

QString HandlePracticeReminder::reminderText(const std::optional<User>& user) {
  // Without a stored name the greeting is only "Hi".
  const QString name = user ? user->username.trimmed() : QString();
  return QStringLiteral("Hi") + (name.isEmpty() ? QString() : QStringLiteral(" ") + user->username) +
         QStringLiteral(
             ", It's practice time. Open the app now and take advantage of the wide range of resources to get "
             "yourself prepared for the coming exam");
}

QFuture<void> HandlePracticeReminder::run() {
  QList<QFuture<void>> shown;
  for (const ReminderDto& r : dueReminders(PrefsHandler::getReminders(), now_)) {
    const qint64 due = dueMoment(r, now_).toMSecsSinceEpoch();
    if (delivered().contains(due)) continue;
    // Recorded before the asynchronous work starts, so a second check that runs before the first
    // completes already finds the moment taken.
    delivered().insert(due);
    shown << showReminderNotification();
  }
  // With nothing due the list is empty and the combined future is complete at once.
  return QtFuture::whenAll(shown.begin(), shown.end()).then([](const QList<QFuture<void>>&) {});
}

QFuture<void> HandlePracticeReminder::showReminderNotification() {
  // The continuation itself returns a future; unwrap flattens the two, so the result completes
  // only after the notification was handled and not merely after the background check.
  return Helpers::isAppInBackground()
      .then([](bool background) -> QFuture<void> {
        if (!background) return QtFuture::makeReadyFuture();
        return LocalNotifications::instance().showNotification(reminderText(PrefsHandler::getUser())).then([](bool) {});
      })
      .unwrap();
}

void HandlePracticeReminder::forgetDeliveredForTests() { delivered().clear(); }

}  // namespace wf
