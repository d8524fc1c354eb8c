// Results made in memory: scored exams as the result screens take them, and saved results with
// their subject results as the database stores them.
#pragma once

#include "dto/exam/exam_result.h"
#include "models/exam/exam.h"
#include "support/exam/exam_numbers.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace wf::test {

// One subject of a scored exam: its code, title, correct answers and questions.
struct SubjectSpec {
  QString code;
  std::optional<QString> title;
  int score = 0;
  int questions = 10;
};

struct ScoredExamOptions {
  QString username = QStringLiteral("Ada Obi");
  bool withSession = true;  // each subject of session "2010"
  // The exam's total as stored, where a test needs one the subjects do not sum to.
  std::optional<double> scorePercent;
};

// A scored exam of the given subjects, ids from 1, every question answered.
inline std::shared_ptr<Exam> scoredExam(const QList<SubjectSpec>& subjects, const ScoredExamOptions& options = {}) {
  std::vector<ExamCoursePtr> courses;
  int id = 1;
  for (const SubjectSpec& spec : subjects) {
    Course course;
    course.id = id;
    course.course_code = spec.code;
    course.course_title = spec.title;
    std::optional<CourseSession> session;
    if (options.withSession) {
      CourseSession s;
      s.id = 100 + id;
      s.course_id = id;
      s.session = QStringLiteral("2010");
      session = s;
    }
    auto examCourse = ExamCourse::required(spec.questions, course, session);
    ExamCourseResult result;
    result.title = ExamCourseResult::titleFor(course, session);
    result.course_id = id;
    result.score = spec.score;
    result.num_of_questions = spec.questions;
    result.attempted = spec.questions;
    result.reference = QStringLiteral("ref-%1").arg(id);
    examCourse->examCourseResult = result;
    courses.push_back(examCourse);
    ++id;
  }
  auto exam = std::make_shared<Exam>(60, courses, options.username);
  ExamResult result;
  result.username = options.username;
  result.reference = exam->reference;
  result.num_of_courses = int(courses.size());
  double sum = 0;
  for (const auto& c : courses) {
    sum += c->examCourseResult->scorePercent();
    result.examCourseResults.push_back(*c->examCourseResult);
  }
  result.score_percent = options.scorePercent.value_or(roundToDecimal(sum));
  exam->examResult = result;
  return exam;
}

// A topic's part of a subject's result: the first `correct` questions right, of `questions`.
inline TopicResult topicResult(int correct, int questions, int seconds = 0) {
  TopicResult t;
  for (int i = 0; i < correct; ++i) t.correctQuestions.push_back(i + 1);
  t.numOfQuestions = questions;
  t.totalTimeSpent = seconds;
  return t;
}

// A subject's result as the database stores it: every question seen and answered.
struct SubjectRow {
  QString examReference;
  QString reference;
  int courseId = 10;
  std::optional<int> sessionId;  // none: a subject practised by topic
  QString title = QStringLiteral("MTH  - 2010");
  int questions = 5;
  int score = 3;
  int timeSpent = 0;
  std::optional<QString> createdAt;  // none: the database's own time
};

inline ExamCourseResult subjectResult(const SubjectRow& row) {
  ExamCourseResult r;
  r.title = row.title;
  r.course_id = row.courseId;
  r.course_session_id = row.sessionId;
  r.score = row.score;
  r.num_of_questions = row.questions;
  r.visited = row.questions;
  r.attempted = row.questions;
  r.time_spent = row.timeSpent;
  r.exam_reference = row.examReference;
  r.reference = row.reference;
  r.created_at = row.createdAt;
  return r;
}

// Results of one subject, one a score, a minute apart on one day, as its history chart reads them.
inline std::vector<ExamCourseResult> sameDayResults(const QString& code, std::initializer_list<int> scores,
                                                    int questions = 4) {
  std::vector<ExamCourseResult> rows;
  for (int score : scores) {
    ExamCourseResult r;
    r.title = QStringLiteral("%1  - %2").arg(code).arg(score);
    r.score = score;
    r.num_of_questions = questions;
    r.created_at = QStringLiteral("2026-03-04 10:%1:00").arg(score, 2, 10, QLatin1Char('0'));
    rows.push_back(r);
  }
  return rows;
}

// A saved result as the saved-results list reads it.
struct SavedResultSpec {
  QString reference;
  int courses = 3;
  double percent = 180.0;
  int score = 0;
  int duration = 60;
  QString username = QStringLiteral("Ada Obi");
  QString examType = QStringLiteral("normal");
  std::optional<int> eventId;
  std::optional<QString> createdAt = QStringLiteral("2026-12-01 10:00:00");  // none: the database's own time
  // A subject result for each course: course 10 + i of 40 + i questions, half of them right,
  // referenced "<reference>-s<i>".
  bool subjectRows = false;
};

inline ExamResult savedResult(const SavedResultSpec& spec) {
  ExamResult r;
  r.reference = spec.reference;
  r.duration = spec.duration;
  r.username = spec.username;
  r.event_id = spec.eventId;
  r.mode = QStringLiteral("exam");
  r.content_type = QStringLiteral("main");
  r.exam_type = spec.examType;
  r.num_of_courses = spec.courses;
  r.score = spec.score;
  r.score_percent = spec.percent;
  r.created_at = spec.createdAt;
  for (int i = 0; spec.subjectRows && i < spec.courses; ++i)
    r.examCourseResults.push_back(subjectResult({.examReference = spec.reference,
                                                 .reference = QStringLiteral("%1-s%2").arg(spec.reference).arg(i),
                                                 .courseId = 10 + i,
                                                 .sessionId = 7,
                                                 .questions = 40 + i,
                                                 .score = (40 + i) / 2}));
  return r;
}

}  // namespace wf::test
