// Subjects of the sample bank: a record with its topics and sessions, and an exam subject of
// the first `count` questions of one session. Shared by the tests and the exam-page bench.
#pragma once

#include "models/exam/exam.h"
#include "support/file_reader/file_reader_json.h"

#include <climits>

namespace wf::test {

// The sample bank's subject of that id with its topics and whole sessions; an empty record
// when none.
inline Course sampleCourse(int courseId) {
  const ContentFiles files(QStringLiteral("main"));
  for (Course& c : files.listCourses())
    if (c.id == courseId) {
      c.course_sessions = files.listCourseSessions(courseId);
      c.topics = files.getTopics(courseId);
      return c;
    }
  return {};
}

inline ExamCoursePtr sampleSubject(int courseId, int sessionId, int count = INT_MAX) {
  FileReaderJson reader(QStringLiteral("main"));
  Course course;
  for (const Course& c : reader.listCourses().result())
    if (c.id == courseId) course = c;
  CourseSession session;
  for (const CourseSession& s : reader.listCourseSessions(courseId).result())
    if (s.id == sessionId) session = s;
  std::vector<Question> questions = reader.listQuestions(sessionId).result();
  if (int(questions.size()) > count) questions.resize(size_t(count));
  const int n = int(questions.size());
  return ExamCourse::make(course, session, std::nullopt, std::nullopt, n, {.questions = std::move(questions)});
}

}  // namespace wf::test
