#include "util/core/clock.h"

#include <QTimer>

namespace wf {
namespace {
std::function<QDateTime()>& source() {
  static std::function<QDateTime()> s;
  return s;
}
Clock::Scheduler& scheduler() {
  static Clock::Scheduler s;
  return s;
}
}  // namespace

QDateTime Clock::now() { return source() ? source()() : QDateTime::currentDateTime(); }
void Clock::setNowForTests(std::function<QDateTime()> s) { source() = std::move(s); }
void Clock::setFixedForTests(const QDateTime& at) {
  source() = [at] { return at; };
}
void Clock::singleShot(int ms, QObject* context, std::function<void()> fn) {
  if (scheduler()) {
    scheduler()(ms, context, std::move(fn));
    return;
  }
  // Precise, so that waits fall due in the order they were asked: Qt lets a coarse wait of 2 s
  // or more move by 5 % to share a wake-up, and two such waits asked apart then run together.
  if (context) QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(fn));
  else QTimer::singleShot(ms, Qt::PreciseTimer, std::move(fn));
}
void Clock::setSchedulerForTests(Scheduler s) { scheduler() = std::move(s); }
}  // namespace wf
