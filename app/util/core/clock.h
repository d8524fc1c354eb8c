// The one source of "now", so timers, streaks, caches and events can be tested at any date.
#pragma once

#include <QDateTime>
#include <functional>

class QObject;

namespace wf {

class Clock {
 public:
  static QDateTime now();  // local time
  // Tests pin the time; an empty function restores the system clock.
  static void setNowForTests(std::function<QDateTime()> source);
  static void setFixedForTests(const QDateTime& at);

  // The app's one-shot waits: fn runs on the UI thread after ms milliseconds, and not at all
  // once context is destroyed. Tests install a scheduler of their own and let time pass by hand.
  using Scheduler = std::function<void(int ms, QObject* context, std::function<void()> fn)>;
  static void singleShot(int ms, QObject* context, std::function<void()> fn);
  // An empty function restores the real timers.
  static void setSchedulerForTests(Scheduler scheduler);
};

}  // namespace wf
