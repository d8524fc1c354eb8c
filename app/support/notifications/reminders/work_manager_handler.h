// The background side of the practice reminders. The platform's background-work service sits
// behind WorkService: it is handed one task handler (callbackDispatcher) and runs the task
// "practice-reminder" when scheduled. On this desktop the service is DesktopWorkService, which
// runs the task while the program runs: once when it is first scheduled, then every 15 minutes.
#pragma once

#include "util/core/json.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace wf {

using TaskHandler = std::function<bool(const QString& task, const std::optional<Json>& input)>;

class WorkService {
 public:
  virtual ~WorkService() = default;
  virtual void setTaskHandler(TaskHandler handler) = 0;
  // Runs `task` periodically from now on; scheduling a task already scheduled changes nothing.
  virtual void schedulePeriodic(const QString& task) = 0;
};

// Runs the task on the UI thread: at once when first scheduled, then on the quarter hours
// (hh:00, hh:15, hh:30, hh:45), each next one worked out afresh from the clock. A run on a mark
// hands the task the mark as its input "scheduled_at", so that the check sees a reminder on that
// mark as due by equality, exactly once, also at midnight, where a look-ahead from the evening
// before cannot see it.
class DesktopWorkService : public QObject, public WorkService {
  Q_OBJECT
 public:
  static constexpr qint64 kPeriodMs = 15 * 60 * 1000;
  // A timer that comes later than this after its mark (a sleeping machine) runs at the present.
  static constexpr qint64 kLateMs = 60 * 1000;

  DesktopWorkService();
  void setTaskHandler(TaskHandler handler) override { handler_ = std::move(handler); }
  void schedulePeriodic(const QString& task) override;

  // The first mark strictly after `now`.
  static QDateTime nextRunAfter(const QDateTime& now);
  std::optional<QDateTime> nextRun() const { return nextRun_; }
  // Runs the task as the timer would and arms the next run.
  void fireForTests() { runTask(nextRun_); }

 private:
  void runTask(std::optional<QDateTime> mark);
  void arm(std::optional<QDateTime> ranFor);
  TaskHandler handler_;
  QString task_;
  QTimer timer_;
  std::optional<QDateTime> nextRun_;
};

class WorkManagerHandler {
 public:
  static inline const QString kPracticeReminderTask = QStringLiteral("practice-reminder");

  static WorkManagerHandler& instance();
  void setService(std::unique_ptr<WorkService> service);
  WorkService& service() { return *service_; }

  // Keeps the reminder check running; completes at once.
  QFuture<void> schedulePracticeReminder();

  static inline const char* kScheduledAt = "scheduled_at";  // input: milliseconds since the epoch

  // What the service runs for a task: the due check for "practice-reminder", at the input's
  // "scheduled_at" when given, else at the present; always true.
  static bool executeTask(const QString& task, const std::optional<Json>& input);

 private:
  WorkManagerHandler();
  std::unique_ptr<WorkService> service_;
};

// The background entry point: hands the task handler to the service.
void callbackDispatcher();

}  // namespace wf
