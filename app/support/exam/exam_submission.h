// Submission of one examination, whatever path asks for it (the dialog's "Yes", its Y key,
// the clock running out): only the first request scores. The time of the question on screen
// is booked first, so the result counts it.
#pragma once

#include "models/exam/exam.h"

#include <functional>
#include <memory>

namespace wf {

class ExamSubmission {
 public:
  explicit ExamSubmission(std::shared_ptr<Exam> exam);

  // Books the shown question's time, then scores the exam into its examResult. Returns true
  // for the call that submitted; later calls change nothing and return false.
  bool submit(const std::function<void()>& bookShownQuestionTime = {});
  bool isSubmitted() const { return submitted_; }

 private:
  std::shared_ptr<Exam> exam_;
  bool submitted_ = false;
};

}  // namespace wf
