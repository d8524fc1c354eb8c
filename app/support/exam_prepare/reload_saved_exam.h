// Reads the stored unfinished exam back: its record from the preferences, every subject's
// questions from the content files (in the order of its activity map) and a new answer handler
// over each subject's own activities.
#pragma once

#include "models/exam/exam.h"

#include <QFuture>
#include <QObject>

#include <memory>

namespace wf {

using ExamPtr = std::shared_ptr<Exam>;

class ReloadSavedExam {
 public:
  // Completes on the context's thread with the exam, or with null when none is stored. A stored
  // text that is not an exam (or an exam of no subject), or questions that cannot be read, fail it with ContentError; the
  // stored text is left in place so that the candidate can still discard it.
  static QFuture<ExamPtr> run(QObject* context);
};

}  // namespace wf
