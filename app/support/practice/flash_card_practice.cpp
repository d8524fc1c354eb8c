/*
 * Holds one round of cards as a practice exam with a single course. course_ is the same object
 * that is handed to exam_, so answers recorded through it are the ones score() counts.
 */
#include "support/practice/flash_card_practice.h"

#include <algorithm>

namespace wf {

std::vector<Question> FlashCardPractice::pick(std::vector<Question> questions, int count, std::mt19937& random) {
  // The whole list is shuffled before the cut, so that chance decides which cards stay and not
  // just their order. A negative count keeps them all.
  std::shuffle(questions.begin(), questions.end(), random);
  if (count >= 0 && std::size_t(count) < questions.size()) questions.resize(std::size_t(count));
  return questions;
}

FlashCardPractice::FlashCardPractice(const FlashCardPracticeDto& dto, std::vector<Question> kept) {
  course_ = ExamCourse::required(int(kept.size()), dto.course, dto.courseSession);
  course_->questions = std::move(kept);
  exam_ =
      std::make_shared<Exam>(0, std::vector<ExamCoursePtr>{course_}, QStringLiteral("User"),
                             ExamOptions{.examType = QStringLiteral("practice"), .mode = QStringLiteral("practice")});
  exam_->prepareForStart();
}

const Question* FlashCardPractice::current() const {
  if (!course_->questions || index_ < 0 || index_ >= int(course_->questions->size())) return nullptr;
  return &(*course_->questions)[std::size_t(index_)];
}

void FlashCardPractice::answer(const Question& question, const QString& letter) {
  course_->questionAttemptHandler.setAttempt(question, letter);
}

bool FlashCardPractice::advance() {
  if (isLast()) return false;
  ++index_;
  return true;
}

const ExamResult& FlashCardPractice::score() {
  // The earlier result is dropped first so that calculate() scores the present answers.
  course_->examCourseResult.reset();
  exam_->calculate();
  return *exam_->examResult;
}

}  // namespace wf
