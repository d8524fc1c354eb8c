// Records and waits shared by the fault tests of this folder.
#pragma once

#include "dto/exam/exam_result.h"
#include "models/question_attempt.h"
#include "db_fixture.h"
#include "result_fixture.h"
#include "file_size_limit.h"
#include "test_registry.h"

#include <QFile>
#include <QFuture>
#include <QTest>

namespace wf::test {

// A result with its subjects, as a submission stores it.
inline ExamResult faultResult(const QString& reference, int subjects = 2) {
  return savedResult({.reference = reference, .courses = subjects, .subjectRows = true});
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
