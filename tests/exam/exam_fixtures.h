// Small builders for exam tests: subjects of numbered questions with chosen answers.
#pragma once

#include "models/course.h"
#include "models/course_session.h"
#include "models/exam/exam.h"
#include "models/exam/exam_course.h"
#include "models/question.h"

#include <optional>
#include <vector>

namespace wf::test {

// Builds courses, sessions, questions and whole exam subjects in memory, with ids derived from the
// course id. subject() puts the other builders together: subject(1, "MTH", 4) has session 10 and
// questions 1001 to 1004. answer() then records attempts on such a subject, and ids() reduces a
// question list to something easy to compare.
inline Course course(int id, const QString& code) {
  Course c;
  c.id = id;
  c.course_code = code;
  c.course_title = code + QStringLiteral(" title");
  c.syllabus = QStringLiteral("<p>syllabus</p>");
  c.sessions_count = 1;
  return c;
}

inline CourseSession session(int id, int courseId, const QString& text) {
  CourseSession s;
  s.id = id;
  s.course_id = courseId;
  s.session = text;
  s.questions_count = 60;
  return s;
}

inline Question question(int id, int sessionId, std::optional<int> topic = std::nullopt, const QString& answer = "A") {
  Question q;
  q.id = id;
  q.course_session_id = sessionId;
  q.topic_id = topic;
  q.question = QStringLiteral("<p>Question %1</p>").arg(id);
  // Recovers the number within the subject: 1003 becomes 3. Counts below 1000 keep numbers and ids
  // distinct.
  q.question_no = id % 1000;
  q.option_a = "a";
  q.option_b = "b";
  q.option_c = "c";
  q.option_d = "d";
  q.answer = answer;
  return q;
}

// A subject of `count` questions (ids base+1 ... base+count, answer "A") with a session.
inline ExamCoursePtr subject(int courseId, const QString& code, int count, bool withSession = true) {
  const int sessionId = courseId * 10;
  std::vector<Question> questions;
  for (int i = 1; i <= count; ++i) questions.push_back(question(courseId * 1000 + i, sessionId));
  std::optional<CourseSession> s;
  // Without a session the questions still carry sessionId.
  if (withSession) s = session(sessionId, courseId, "2019");
  return ExamCourse::make(course(courseId, code), s, std::nullopt, std::nullopt, count, {.questions = questions});
}

// Answers the first `correct` questions right and the next `wrong` ones wrong.
inline void answer(ExamCourse& subject, int correct, int wrong) {
  // correct + wrong must not exceed the number of questions, and "B" is wrong just while the
  // question's answer differs from it.
  auto& questions = *subject.questions;
  for (int i = 0; i < correct + wrong; ++i)
    subject.questionAttemptHandler.setAttempt(questions[i], i < correct ? questions[i].answer : QStringLiteral("B"));
}

// Keeps the order of the questions, so a comparison also checks their order.
inline QList<int> ids(const std::vector<Question>& questions) {
  QList<int> out;
  for (const Question& q : questions) out << q.id;
  return out;
}

}  // namespace wf::test
