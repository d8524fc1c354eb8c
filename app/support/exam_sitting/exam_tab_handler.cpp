/*
 * Keeps the question each subject shows and divides elapsed time among the questions. One time
 * mark serves all subjects: a booking charges the whole seconds since the mark to the question
 * shown, then moves the mark to now. A booking therefore has to come before the index or the
 * selected tab changes, and setQuestionIndex and tabChanged keep that order. In review the mark
 * moves but nothing is booked.
 */
#include "support/exam_sitting/exam_tab_handler.h"

#include "util/core/clock.h"
#include "util/core/log.h"

namespace wf {

ExamTabHandler::ExamTabHandler(std::shared_ptr<Exam> exam, QObject* parent)
    : QObject(parent), exam_(std::move(exam)), lastTimeMark_(Clock::now()) {}

void ExamTabHandler::addExamTab(int subjectIndex, ExamTab tab) { examTabs_.try_emplace(subjectIndex, tab); }

// The pointer stays good while the handler lives: map nodes do not move and nothing here erases
// one.
const ExamTab* ExamTabHandler::getExamTab(int subjectIndex) const {
  auto it = examTabs_.find(subjectIndex);
  return it == examTabs_.end() ? nullptr : &it->second;
}

// A subject without a tab reads as index 0, just like one at its first question; getExamTab tells
// the two apart.
int ExamTabHandler::getCurrentQuestionIndex(int subjectIndex) const {
  const ExamTab* tab = getExamTab(subjectIndex);
  return tab ? tab->index : 0;
}

ExamCourse* ExamTabHandler::subject(int subjectIndex) const {
  if (subjectIndex < 0 || subjectIndex >= int(exam_->exam_courses.size())) return nullptr;
  return exam_->exam_courses[size_t(subjectIndex)].get();
}

const Question* ExamTabHandler::currentQuestion(int subjectIndex) const {
  ExamCourse* course = subject(subjectIndex);
  if (!course || !course->questions) return nullptr;
  const int index = getCurrentQuestionIndex(subjectIndex);
  if (index < 0 || index >= int(course->questions->size())) return nullptr;
  return &(*course->questions)[size_t(index)];
}

void ExamTabHandler::setQuestionIndex(int subjectIndex, int questionIndex, const std::function<void()>& onChange,
                                      bool notify) {
  auto it = examTabs_.find(subjectIndex);
  if (it == examTabs_.end()) return;
  // At the last of 5 questions, next asks for index 5 and ends here, so no time is booked and no
  // signal fires.
  if (questionIndex < 0 || questionIndex >= it->second.count) return;
  updateTimeSpentByPreviousQuestion(subjectIndex);
  it->second.index = questionIndex;
  if (notify) {
    emit changed();
  } else if (onChange) {
    onChange();
  }
}

void ExamTabHandler::prev(int subjectIndex) {
  setQuestionIndex(subjectIndex, getCurrentQuestionIndex(subjectIndex) - 1, {}, true);
}

void ExamTabHandler::next(int subjectIndex) {
  setQuestionIndex(subjectIndex, getCurrentQuestionIndex(subjectIndex) + 1, {}, true);
}

void ExamTabHandler::tabChanged(int subjectIndex) {
  // Reselecting the open tab leaves the mark alone, so its time runs on into a later booking.
  if (subjectIndex == currentTabIndex_) return;
  updateTimeSpentByPreviousQuestion(currentTabIndex_);
  currentTabIndex_ = subjectIndex;
}

void ExamTabHandler::bookShownQuestion() { updateTimeSpentByPreviousQuestion(currentTabIndex_); }

void ExamTabHandler::updateTimeSpentByPreviousQuestion(int subjectIndex) {
  const QDateTime now = Clock::now();
  if (!lastTimeMark_ || exam_->isReview()) {
    // In review the times are the sitting's own: looking through the answers adds nothing.
    lastTimeMark_ = now;
    return;
  }
  const ExamTab* tab = getExamTab(subjectIndex);
  if (!tab) {
    log(QStringLiteral("Strange: ExamTab null at index=%1").arg(subjectIndex));
    return;
  }
  ExamCourse* course = subject(subjectIndex);
  if (!course || !course->questions || tab->index < 0 || tab->index >= int(course->questions->size())) {
    log(QStringLiteral("Strange: Question null at index=%1").arg(tab->index));
    return;
  }
  const Question& question = (*course->questions)[size_t(tab->index)];
  const qint64 seconds = lastTimeMark_->secsTo(now);  // whole seconds, the fraction dropped
  // A gap of 0.9 s counts as 0 and books nothing; 12.7 s books 12. The mark moves in both cases.
  if (seconds > 0) {
    // The question view gives every shown question an activity; keep one for safety.
    course->questionAttemptHandler.setVisited(question);
    course->questionAttemptHandler.updateTimeSpent(question, int(seconds));
  }
  lastTimeMark_ = now;
}

}  // namespace wf
