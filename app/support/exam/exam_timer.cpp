/*
 * Counts elapsed seconds against a duration: start() and tick() both end in evaluateTime(), which
 * reports through the two callbacks.
 */
#include "support/exam/exam_timer.h"

#include <QPointer>

namespace wf {

ExamTimer::ExamTimer(OnTick onTick, OnTimeUp onTimeUp, QObject* parent)
    : QObject(parent), onTick_(std::move(onTick)), onTimeUp_(std::move(onTimeUp)) {
  timer_.setInterval(1000);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &ExamTimer::tick);
}

void ExamTimer::start(int seconds) {
  duration_ = seconds;
  timeElapsed_ = 0;
  timer_.start();
  // Needs the timer already running: for start(0) this reaches stop(), which skips the reset on an
  // idle timer.
  evaluateTime();
}

void ExamTimer::tick() {
  if (!isRunning()) return;
  ++timeElapsed_;
  evaluateTime();
}

void ExamTimer::evaluateTime() {
  remaining_ = duration_ - timeElapsed_;
  if (remaining_ < 1) {
    // Time-up usually ends the exam page, which may delete this clock from inside the call.
    QPointer<ExamTimer> self(this);
    if (onTimeUp_) onTimeUp_();
    if (!self) return;
    stop();
  }
  // After time-up the reset has set remaining_ to 0, so a start(-5) still reports 0.
  if (onTick_) onTick_(remaining_);
}

void ExamTimer::stop() {
  if (!timer_.isActive()) return;
  timer_.stop();
  reset();
}

void ExamTimer::reset() {
  timeElapsed_ = 0;
  duration_ = 0;
  remaining_ = 0;
}

}  // namespace wf
