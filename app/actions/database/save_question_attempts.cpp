/*
 * Turns an exam into one row per answered question plus the list of its subject ids, and hands
 * both to the database layer in a single call. The rows are built when run() is called, so they
 * hold the answers as they stand at that moment.
 */
#include "actions/database/save_question_attempts.h"

#include "database/question_attempt_db.h"

namespace wf {

// Without a connection the shared one is used. A given one is held by reference and must outlive
// this object.
SaveQuestionAttempts::SaveQuestionAttempts(std::shared_ptr<Exam> exam, db::DbConnection* connection)
    : exam_(std::move(exam)), connection_(connection ? *connection : db::DbConnection::instance()) {}

std::vector<QuestionAttempt> SaveQuestionAttempts::attempts() const {
  std::vector<QuestionAttempt> out;
  for (const ExamCoursePtr& course : exam_->exam_courses) {
    if (!course->questions) continue;
    for (const Question& question : *course->questions) {
      const QuestionActivity* activity = course->questionAttemptHandler.getActivity(question);
      if (!activity || !activity->attempt || activity->attempt->isEmpty()) continue;
      QuestionAttempt row;
      row.course_id = course->course.id;
      row.course_session_id = question.course_session_id;
      row.question_id = question.id;
      row.topic_id = question.topic_id;
      row.attempt = *activity->attempt;
      row.time_spent = activity->time_spent;
      row.is_correct = course->questionAttemptHandler.isCorrect(question) ? 1 : 0;
      out.push_back(row);
    }
  }
  return out;
}

std::vector<int> SaveQuestionAttempts::courseIds() const {
  std::vector<int> ids;
  // Subjects without any answer are listed too, unlike in attempts().
  for (const ExamCoursePtr& course : exam_->exam_courses) ids.push_back(course->course.id);
  return ids;
}

QFuture<void> SaveQuestionAttempts::run() {
  return QuestionAttemptDb(&connection_).saveAnswers(attempts(), courseIds());
}

}  // namespace wf
