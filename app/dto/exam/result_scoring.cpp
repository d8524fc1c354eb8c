// Scoring: an examination into its result, each subject into its subject result.
#include "dto/exam/exam_course_result.h"
#include "dto/exam/exam_result.h"
#include "models/exam/exam.h"
#include "support/exam/exam_numbers.h"
#include "util/helpers/helpers.h"

#include <stdexcept>

namespace wf {

// Copies the identity before any scoring, because fromExamCourse takes the reference from this
// result. Without calculate the totals stay 0 and the subject list stays empty.
ExamResult ExamResult::fromExam(Exam& exam, bool calculate) {
  ExamResult result;
  result.username = exam.username;
  result.mode = exam.mode;
  result.duration = exam.duration;
  result.event_id = exam.event_id;
  result.reference = exam.reference;
  result.exam_no = exam.exam_no;
  result.content_type = exam.contentType;
  result.exam_type = exam.examType;
  result.num_of_courses = int(exam.exam_courses.size());
  // Only an event can hide the result; an examination without one shows it.
  result.show_result = exam.event ? exam.event->show_result : true;
  if (calculate) result.calculateFrom(exam);
  return result;
}

void ExamResult::calculateFrom(Exam& exam) {
  // The list and totals start afresh, so a second call does not count the subjects twice.
  examCourseResults.clear();
  score = 0;
  num_of_questions = 0;
  double percentSum = 0.0;
  for (const ExamCoursePtr& subject : exam.exam_courses) {
    // Reusing a stored result also keeps its generated reference the same from one call to the
    // next.
    if (!subject->examCourseResult) subject->examCourseResult = ExamCourseResult::fromExamCourse(*this, *subject);
    const ExamCourseResult& subjectResult = *subject->examCourseResult;
    score += subjectResult.score;
    num_of_questions += subjectResult.num_of_questions;
    examCourseResults.push_back(subjectResult);
    // Percentages are added, not averaged: subjects at 50 and 75 give 125.
    percentSum += subjectResult.scorePercent();
  }
  score_percent = roundToDecimal(percentSum);
}

ExamCourseResult ExamCourseResult::fromExamCourse(const ExamResult& result, const ExamCourse& subject) {
  if (!subject.questions)
    throw std::logic_error("Scoring needs the subject's questions: " + subject.course.course_code.toStdString());
  const QuestionAttemptHandler& handler = subject.questionAttemptHandler;
  ExamCourseResult r;
  int unattempted = 0;
  for (const Question& question : *subject.questions) {
    const QuestionActivity* activity = handler.getActivity(question);
    const bool correct = handler.isCorrect(question);
    if (activity) {
      r.time_spent += activity->time_spent;
      if (activity->visited) ++r.visited;
    }
    // A question that was visited but not answered still counts as unattempted, as does one
    // without an activity.
    if (!activity || !activity->attempt) ++unattempted;
    if (question.topic_id) {
      // The entry is made at the topic's first question even when that has no activity, so an
      // untouched topic still appears, with zero counts.
      if (!r.topic_results.contains(*question.topic_id)) r.topic_results.put(*question.topic_id, TopicResult{});
      TopicResult* topic = r.topic_results.find(*question.topic_id);
      if (activity) topic->recordAttempt(question, *activity, correct);
    }
    if (correct) ++r.score;
  }
  r.title = titleFor(subject.course, subject.course_session);
  r.course_id = subject.course.id;
  if (subject.course_session) r.course_session_id = subject.course_session->id;
  r.num_of_questions = subject.num_of_questions;
  // Counts down from the subject's declared number, so the question list is expected to have that
  // length: 40 questions with 15 unattempted give 25.
  r.attempted = subject.num_of_questions - unattempted;
  r.exam_reference = result.reference;
  // The ids follow the generated part directly: course 12 with session 34 adds "1234", and without
  // a session "12null".
  r.reference = Helpers::generateReference() + QString::number(subject.course.id) +
                (r.course_session_id ? QString::number(*r.course_session_id) : QStringLiteral("null"));
  // The pointer is shared, so later changes to the activities show here too, while the counts
  // above stay fixed.
  r.question_activities = subject.questionActivities;
  return r;
}

}  // namespace wf
