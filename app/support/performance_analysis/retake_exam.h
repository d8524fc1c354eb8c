// Sitting the failed questions of a topic again as a one-subject examination.
#pragma once

#include "dto/exam/prepare_exam_controller.h"
#include "models/course.h"
#include "models/exam/exam.h"
#include "models/question.h"
#include "models/question_attempt.h"
#include "models/topic.h"
#include "support/file_reader/load_session_passages.h"

#include <QFuture>

#include <memory>
#include <vector>

namespace wf {

struct RetakeExamDto {
  QString title = QStringLiteral("Retake Exam");
  QString subtitle = QStringLiteral("Make another attempt to pass these questions");
  std::vector<QuestionAttempt> questionAttempts;  // the failed ones, in the order given
  Topic topic;
  Course course;
  QString contentType = QStringLiteral("main");
  std::shared_ptr<PrepareExamController> controller;

  // A 120-minute exam-mode controller, shuffle off, no user name.
  static std::shared_ptr<RetakeExamDto> make(Course course, std::vector<QuestionAttempt> failed, Topic topic);
};

class LoadQuestionsFromAttempts {
 public:
  LoadQuestionsFromAttempts(Course course, std::vector<QuestionAttempt> attempts);
  // Question ids of the first n attempts (all of them when n is 0 or not below the count).
  std::vector<int> chosenIds(int n) const;
  // Those questions in session-file order, with their sessions' passages and instructions; ids
  // no session file holds give nothing. Fails when a sessions or questions file cannot be read.
  QFuture<QuestionsWithPassages> run(int n) const;

 private:
  Course course_;
  std::vector<QuestionAttempt> attempts_;
};

// The prepared examination of the loaded questions, or nullptr when none was found (an exam of
// no questions would only confuse).
std::shared_ptr<Exam> buildRetakeExam(const RetakeExamDto& dto, std::vector<Question> questions,
                                      SessionPassagesPtr passages = nullptr);

}  // namespace wf
