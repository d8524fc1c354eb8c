// One pass of flash cards, free of widgets: a random pick of a session's questions in an exam
// of mode and type "practice" (scored, never saved), the card shown, and moving on.
#pragma once

#include "dto/route_arguments.h"
#include "models/exam/exam.h"

#include <memory>
#include <random>
#include <vector>

namespace wf {

class FlashCardPractice {
 public:
  // The first `count` of the questions in a random order; all of them when there are fewer.
  static std::vector<Question> pick(std::vector<Question> questions, int count, std::mt19937& random);

  FlashCardPractice(const FlashCardPracticeDto& dto, std::vector<Question> kept);

  const std::shared_ptr<Exam>& exam() const { return exam_; }
  const ExamCoursePtr& course() const { return course_; }
  int count() const { return course_->num_of_questions; }
  bool isEmpty() const { return count() == 0; }
  int index() const { return index_; }
  bool isLast() const { return index_ >= count() - 1; }
  const Question* current() const;

  // Replaces any earlier answer to the question.
  void answer(const Question& question, const QString& letter);
  // To the next card; false on the last one (or with no cards).
  bool advance();
  // Scores the answers as they stand now: a card answered again after an earlier scoring
  // counts with its last answer.
  const ExamResult& score();

 private:
  std::shared_ptr<Exam> exam_;
  ExamCoursePtr course_;
  int index_ = 0;
};

}  // namespace wf
