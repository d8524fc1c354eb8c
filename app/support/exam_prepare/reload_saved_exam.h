// Reads the stored unfinished exam back: its record from the preferences, every subject's
// questions from the content files (in the order of its activity map) and a new answer handler
// over each subject's own activities.
#pragma once

#include "models/exam/exam.h"
#include "util/helpers/background_op.h"

#include <QFuture>

#include <functional>
#include <memory>

namespace wf {

using ExamPtr = std::shared_ptr<Exam>;

class ReloadSavedExam {
 public:
  // Hands onLoaded the exam, or null when none is stored, on the context's thread
  // (BackgroundOp::follow). A stored text that is not an exam (or an exam of no subject, or of
  // no question in any subject), or questions that cannot be read, go to `failure` with
  // ContentError's words; the stored text
  // is left in place so that the candidate can still discard it.
  template <class Context>
  static void run(Context* context, std::function<void(ExamPtr)> onLoaded, BackgroundFailure failure) {
    BackgroundOp::follow(
        context, read(),
        [onLoaded = std::move(onLoaded)](ExamPtr exam) {
          giveAnswerHandlers(exam);
          onLoaded(std::move(exam));
        },
        std::move(failure));
  }

  // The record and its questions, read on the thread pool; the answer handlers are not made.
  static QFuture<ExamPtr> read();
  // A new answer handler over each subject's own activities; nothing for null.
  static void giveAnswerHandlers(const ExamPtr& exam);
};

}  // namespace wf
