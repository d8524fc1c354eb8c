// One subject of an examination: its session, questions and the candidate's activity on them.
#pragma once

#include "dto/exam/exam_course_result.h"
#include "models/course.h"
#include "models/course_session.h"
#include "models/exam/question_activity.h"
#include "models/exam/question_attempt_handler.h"
#include "models/model.h"
#include "models/question.h"
#include "models/session_passages.h"
#include "util/core/json.h"

#include <memory>
#include <optional>
#include <vector>

namespace wf {

struct ExamCourse;
// Subjects have identity: the exam, the answer controller and the pages hold the same object.
using ExamCoursePtr = std::shared_ptr<ExamCourse>;

// The values a caller may add to the five positional ones.
struct ExamCourseExtras {
  std::optional<std::vector<Question>> questions = {};
  std::optional<std::vector<int>> topics = {};
  SharedActivityMap questionActivities = {};  // a new empty map when not given
  std::optional<QString> created_at = {};
};

// A copy shares the activity map with its source.
struct ExamCourse : Model {
  std::optional<int> id;
  std::optional<int> exam_id;
  Course course;
  std::optional<CourseSession> course_session;     // none for topic practice
  std::optional<std::vector<Question>> questions;  // in the order shown
  std::optional<std::vector<int>> topics;
  bool isRandom = false;                 // the session was drawn at random
  SharedActivityMap questionActivities;  // question id -> activity
  QuestionAttemptHandler questionAttemptHandler;
  int num_of_questions = 0;
  std::optional<ExamCourseResult> examCourseResult;  // kept once scored; not in the JSON form
  // The library's passages and instructions for questions whose session came without them
  // (see LoadSessionPassages); not in the JSON form, not kept by cloneForSave.
  SessionPassagesPtr sessionPassages;

  // Builds the handler over the same activity map and gives every question an activity.
  ExamCourse(Course course, std::optional<CourseSession> course_session, std::optional<int> exam_id,
             std::optional<int> id, int num_of_questions, ExamCourseExtras extras = {});

  static ExamCoursePtr make(Course course, std::optional<CourseSession> course_session, std::optional<int> exam_id,
                            std::optional<int> id, int num_of_questions, ExamCourseExtras extras = {});
  // No ids, no questions, an empty activity map; callers set `questions` afterwards.
  static ExamCoursePtr required(int num_of_questions, Course course,
                                std::optional<CourseSession> course_session = std::nullopt);

  // The session whose passages and instructions go with the question: the library's copy of
  // the question's session when one was attached, else the subject's own session (or none).
  const CourseSession* passageSession(const Question& question) const;

  // Adds an unvisited, unanswered activity for each question that has none.
  void initQuestionActivity();
  // The reduced copy kept in a saved exam: no questions, sessions and syllabus stripped, the
  // same activity map object, a fresh handler over an empty map.
  ExamCoursePtr cloneForSave() const;

  Json toJson() const;
  // The stored handler replaces the built one, with its own map (separate from
  // "questionActivities") and its stored count.
  static ExamCoursePtr fromJson(const Json& json);
};

}  // namespace wf
