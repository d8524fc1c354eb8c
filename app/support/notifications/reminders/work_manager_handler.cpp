/*
 * Runs the practice reminder check on a quarter-hour timer inside the program.
 * callbackDispatcher() hands executeTask to the current service, and schedulePracticeReminder()
 * starts the cycle, in which runTask() calls the handler and arm() sets the single-shot timer for
 * the next mark. The handler and the scheduled task belong to the service, so one put in by
 * setService() has neither from the service before it.
 */
#include "support/notifications/reminders/work_manager_handler.h"

#include "support/notifications/reminders/handle_practice_reminder.h"
#include "util/core/clock.h"
#include "util/core/log.h"

#include <exception>

namespace wf {

QDateTime DesktopWorkService::nextRunAfter(const QDateTime& now) {
  const QDateTime midnight(now.date(), QTime(0, 0), now.timeSpec());
  // Whole periods since midnight, rounded down: 10:07 is 607 minutes, so 40 marks have passed and
  // the next is 41 * 15 = 615 minutes, 10:15. Exactly at 10:15 the count is 41, which gives 10:30.
  const qint64 marks = midnight.msecsTo(now) / kPeriodMs;
  const QDateTime next = midnight.addMSecs((marks + 1) * kPeriodMs);
  // The last mark of a day is the next midnight, whatever the day's length.
  return next.date() > now.date() ? QDateTime(now.date().addDays(1), QTime(0, 0), now.timeSpec()) : next;
}

DesktopWorkService::DesktopWorkService() {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { runTask(nextRun_); });
}

void DesktopWorkService::schedulePeriodic(const QString& task) {
  if (task_ == task) return;
  task_ = task;
  // The first run comes on the next turn of the event loop, not inside the caller.
  QTimer::singleShot(0, this, [this] { runTask(std::nullopt); });
}

void DesktopWorkService::runTask(std::optional<QDateTime> mark) {
  if (task_.isEmpty()) return;
  std::optional<Json> input;
  // An early timer gives a negative difference and still counts as on its mark. Woken at 10:40 for
  // 10:15, the task gets no input and executeTask takes the present.
  if (mark && mark->msecsTo(Clock::now()) <= kLateMs) {
    input = Json::object();
    (*input)[WorkManagerHandler::kScheduledAt] = mark->toMSecsSinceEpoch();
  }
  if (handler_) handler_(task_, input);
  arm(mark);
}

void DesktopWorkService::arm(std::optional<QDateTime> ranFor) {
  const QDateTime now = Clock::now();
  // A timer that came a little early must not run its mark again.
  nextRun_ = nextRunAfter(ranFor && *ranFor > now ? *ranFor : now);
  // With 300 ms left the timer still waits 1000 and fires about 700 ms after the mark, inside
  // kLateMs, so the mark is handed over all the same.
  timer_.start(int(std::max<qint64>(1000, now.msecsTo(*nextRun_))));
}

WorkManagerHandler::WorkManagerHandler() : service_(std::make_unique<DesktopWorkService>()) {}

WorkManagerHandler& WorkManagerHandler::instance() {
  static WorkManagerHandler handler;
  return handler;
}

void WorkManagerHandler::setService(std::unique_ptr<WorkService> service) { service_ = std::move(service); }

QFuture<void> WorkManagerHandler::schedulePracticeReminder() {
  service_->schedulePeriodic(kPracticeReminderTask);
  return QtFuture::makeReadyFuture();
}

bool WorkManagerHandler::executeTask(const QString& task, const std::optional<Json>& input) {
  try {
    if (task == kPracticeReminderTask) {
      QDateTime now = Clock::now();
      if (input && input->is_object() && input->contains(kScheduledAt) && (*input)[kScheduledAt].is_number_integer())
        now = QDateTime::fromMSecsSinceEpoch((*input)[kScheduledAt].get<qint64>());
      HandlePracticeReminder(now).run();
    }
    log(QStringLiteral("Native called background task: ") + task);
  } catch (const std::exception& e) {
    log(QStringLiteral("Error Worker callbackDispatcher(): ") + QString::fromUtf8(e.what()) +
        QStringLiteral("StackTrace: \n"));
  }
  return true;
}

void callbackDispatcher() {
  log(QStringLiteral("callbackDispatcher called"));
  WorkManagerHandler::instance().service().setTaskHandler(&WorkManagerHandler::executeTask);
}

}  // namespace wf
