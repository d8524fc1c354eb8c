// The one source of "now", so timers, streaks, caches and events can be tested at any date.
#pragma once

#include <QDateTime>
#include <functional>

namespace wf {

class Clock {
 public:
  static QDateTime now();  // local time
  // Tests pin the time; an empty function restores the system clock.
  static void setNowForTests(std::function<QDateTime()> source);
  static void setFixedForTests(const QDateTime& at);
};

}  // namespace wf
