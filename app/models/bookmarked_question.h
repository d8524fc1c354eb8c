// A bookmarked question (table bookmarked_question).
#pragma once

#include "models/model.h"
#include "util/core/json.h"

namespace wf {

struct Course;
struct CourseSession;
struct Question;

struct BookmarkedQuestion : Model {
  std::optional<int> id;
  int course_id = 0;
  int course_session_id = 0;
  QString course_code;
  std::optional<QString> session;  // stored as "" when there is none
  int question_no = 0;
  int question_id = 0;
  QString content_type;  // the content folder of the exam, such as "main"
  QString question;      // HTML

  // A bookmark of a question shown in an exam; `session` is null for subjects without one
  // (topic practice, retake).
  static BookmarkedQuestion fromQuestion(const QString& contentType, const Course& course, const CourseSession* session,
                                         const Question& question);
  // The same for an exam subject: anything with `course` and an optional `course_session`.
  template <class ExamCourseT>
  static BookmarkedQuestion fromExamCourse(const QString& contentType, const ExamCourseT& examCourse,
                                           const Question& question) {
    return fromQuestion(contentType, examCourse.course,
                        examCourse.course_session ? &*examCourse.course_session : nullptr, question);
  }

  static BookmarkedQuestion fromJson(const Json& json);
  // A database row names the content folder "contentType"; the record's key is "content_type".
  static BookmarkedQuestion fromRow(const Json& row);
  Json toJson() const;
};

}  // namespace wf
