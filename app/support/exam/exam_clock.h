// The count-down of one examination as the page shows it: starts from the exam's remaining
// seconds, writes every second back into the exam and gives the "hh:mm:ss" text. A view shows
// text() and redraws on textChanged(); a new clock continues where the exam stands.
#pragma once

#include "models/exam/exam.h"
#include "support/exam/exam_timer.h"

#include <QObject>
#include <QString>

#include <memory>

namespace wf {

class ExamClock : public QObject {
  Q_OBJECT
 public:
  explicit ExamClock(std::shared_ptr<Exam> exam, QObject* parent = nullptr);
  ~ExamClock() override;

  void start();  // from the exam's timeRemaining
  void stop();
  QString text() const;
  ExamTimer& timer() { return timer_; }

 signals:
  void textChanged(const QString& text);
  // Runs before the last textChanged ("00:00:00").
  void timeUp();

 private:
  std::shared_ptr<Exam> exam_;
  ExamTimer timer_;
};

}  // namespace wf
