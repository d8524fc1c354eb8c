// Reads the stored unfinished exam back as "Yes, Start Now" does (ReloadSavedExam::run), running
// events until it answers or kWaitMs has passed.
#pragma once

#include "settle.h"
#include "support/exam_prepare/reload_saved_exam.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

namespace wf::test {

struct ReloadedExam {
  bool answered = false;  // false: no answer within kWaitMs
  ExamPtr exam;           // null when none is stored or the reload failed
  QString failure;        // the message of a failed reload
};

inline ReloadedExam reloadStoredExam() {
  QObject context;
  ReloadedExam reloaded;
  ReloadSavedExam::run(&context,
                       [&reloaded](ExamPtr exam) {
                         reloaded.exam = std::move(exam);
                         reloaded.answered = true;
                       },
                       {QStringLiteral("The stored exam could not be read"), [&reloaded](const QString& message) {
                          reloaded.failure = message;
                          reloaded.answered = true;
                        }});
  QDeadlineTimer deadline(kWaitMs);
  while (!reloaded.answered && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return reloaded;
}

}  // namespace wf::test
