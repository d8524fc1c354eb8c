// The scored result of one subject of an examination.
#pragma once

#include "dto/exam/topic_result.h"
#include "models/course.h"
#include "models/course_session.h"
#include "models/exam/question_activity.h"
#include "util/core/json.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace wf {

struct ExamCourse;
struct ExamResult;

struct ExamCourseResult {
  QString title;  // course code, " ", then " - " and the session when there is one
  int course_id = 0;
  std::optional<int> course_session_id;
  int score = 0;  // correct answers
  int num_of_questions = 0;
  int visited = 0;
  int attempted = 0;
  int time_spent = 0;  // whole seconds
  QString exam_reference;
  QString reference;
  std::optional<QString> created_at;
  TopicResultMap topic_results;
  // The scored subject's own activity map (the same object, not a copy).
  SharedActivityMap question_activities = std::make_shared<QuestionActivityMap>();
  std::optional<Course> course;                // filled when a saved result is reviewed
  std::optional<CourseSession> courseSession;  // likewise

  // Correct answers as a percentage rounded to the nearest 0.05 (no division by zero).
  double scorePercent() const;

  // Scores one subject. The subject must hold its question list (std::logic_error otherwise).
  static ExamCourseResult fromExamCourse(const ExamResult& result, const ExamCourse& subject);

  static QString titleFor(const Course& course, const std::optional<CourseSession>& session);

  Json toJson() const;
  static ExamCourseResult fromJson(const Json& json);
  // One row of exam_course_result by column name; the two map columns hold JSON texts.
  static ExamCourseResult fromSqliteDb(const Json& row);
  static ExamCourseResult fromSqliteDb(const QVariantMap& row);
};

}  // namespace wf
