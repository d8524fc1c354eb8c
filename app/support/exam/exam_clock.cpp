/*
 * Ties a timer to one shared exam: a tick stores the seconds left in the exam before textChanged()
 * is emitted, because text() reads them from there, and start() resumes from the same value.
 */
#include "support/exam/exam_clock.h"

#include "support/exam/my_duration.h"

namespace wf {

ExamClock::ExamClock(std::shared_ptr<Exam> exam, QObject* parent)
    : QObject(parent),
      exam_(std::move(exam)),
      timer_(
          [this](int remaining) {
            exam_->timeRemaining = remaining;
            emit textChanged(text());
          },
          [this] { emit timeUp(); }, this) {}

ExamClock::~ExamClock() { timer_.stop(); }

void ExamClock::start() { timer_.start(exam_->timeRemaining); }

void ExamClock::stop() { timer_.stop(); }

QString ExamClock::text() const { return MyDuration::secs(exam_->timeRemaining).durationString(); }

}  // namespace wf
