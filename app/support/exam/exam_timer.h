// The count-down of an examination in whole seconds. A one-second QTimer calls tick(); tests
// call it by hand.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace wf {

class ExamTimer : public QObject {
  Q_OBJECT
 public:
  using OnTick = std::function<void(int remaining)>;
  using OnTimeUp = std::function<void()>;

  ExamTimer(OnTick onTick, OnTimeUp onTimeUp, QObject* parent = nullptr);

  // Counts down `seconds` from now and evaluates at once: 0 or less is time-up immediately.
  void start(int seconds);
  // One second has passed; ignored unless running.
  void tick();
  // remaining = duration - elapsed; below 1: onTimeUp once, then stop; then onTick(remaining).
  void evaluateTime();
  // Cancels a running count-down and resets; does nothing otherwise.
  void stop();
  void reset();

  bool isRunning() const { return timer_.isActive(); }
  int duration() const { return duration_; }
  int timeElapsed() const { return timeElapsed_; }
  int remaining() const { return remaining_; }

 private:
  OnTick onTick_;
  OnTimeUp onTimeUp_;
  QTimer timer_;
  int duration_ = 0;
  int timeElapsed_ = 0;
  int remaining_ = 0;
};

}  // namespace wf
