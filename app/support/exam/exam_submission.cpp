#include "support/exam/exam_submission.h"

namespace wf {

ExamSubmission::ExamSubmission(std::shared_ptr<Exam> exam) : exam_(std::move(exam)) {}

bool ExamSubmission::submit(const std::function<void()>& bookShownQuestionTime) {
  if (submitted_) return false;
  submitted_ = true;  // set first: a request made while scoring runs must not score again
  if (bookShownQuestionTime) bookShownQuestionTime();
  exam_->calculate();
  return true;
}

}  // namespace wf
