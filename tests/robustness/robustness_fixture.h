// Records and waits shared by the fault tests of this folder.
#pragma once

#include "dto/exam/exam_result.h"
#include "models/question_attempt.h"
#include "db_fixture.h"
#include "file_size_limit.h"
#include "test_registry.h"

#include <QFile>
#include <QFuture>
#include <QTest>

namespace wf::test {

inline ExamResult faultResult(const QString& reference, int subjects = 2) {
  ExamResult r;
  r.duration = 120;
  r.username = "Ada";
  r.reference = reference;
  r.mode = "exam";
  r.content_type = "main";
  r.exam_type = "mock";
  r.num_of_courses = subjects;
  r.score = 30;
  r.score_percent = 75.0;
  r.show_result = true;
  for (int i = 0; i < subjects; ++i) {
    ExamCourseResult s;
    s.title = "MTH  - 2010";
    s.course_id = 10 + i;
    s.course_session_id = 7;
    s.score = 3;
    s.num_of_questions = 5;
    s.visited = 5;
    s.attempted = 5;
    s.time_spent = 60;
    s.exam_reference = reference;
    s.reference = reference + "-s" + QString::number(i);
    r.examCourseResults.push_back(s);
  }
  return r;
}

inline QuestionAttempt faultAnswer(int questionId, int courseId = 10) {
  QuestionAttempt a;
  a.course_id = courseId;
  a.course_session_id = 7;
  a.question_id = questionId;
  a.topic_id = 5;
  a.attempt = "A";
  a.is_correct = 1;
  a.time_spent = 9;
  return a;
}

inline QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace wf::test
