/*
 * Holds the current subject, passes a picked option to its attempt handler, and emits changed()
 * after either step.
 */
#include "support/exam/answer_question.h"

namespace wf {

void AnswerQuestion::initCourse(ExamCoursePtr course) {
  examCourse_ = std::move(course);
  emit changed();
}

void AnswerQuestion::onOptionSelected(const Question& question, const QString& option) {
  if (examCourse_) examCourse_->questionAttemptHandler.setAttempt(question, option);
  emit changed();
}

}  // namespace wf
