/*
 * Builds an exam that is already scored, wholly in memory: each subject becomes a course with its
 * own result, and the exam's result is then summed up from those.
 */
#include "result_fixture.h"

#include "support/exam/exam_numbers.h"

namespace wf::test {

std::shared_ptr<Exam> scoredExam(const QList<SubjectSpec>& subjects, const QString& username, bool withSession) {
  std::vector<ExamCoursePtr> courses;
  int id = 1;
  for (const SubjectSpec& spec : subjects) {
    Course course;
    course.id = id;
    course.course_code = spec.code;
    course.course_title = spec.title;
    std::optional<CourseSession> session;
    if (withSession) {
      CourseSession s;
      // Keeps a session's id different from that of its own course, so mixing up the two shows in
      // a test.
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
  auto exam = std::make_shared<Exam>(60, courses, username);
  ExamResult result;
  result.username = username;
  result.reference = exam->reference;
  result.num_of_courses = int(courses.size());
  // Percentages are added, not marks: 25 of 40 and 5 of 10 give 62.5 + 50 = 112.5.
  double sum = 0;
  for (const auto& c : courses) {
    sum += c->examCourseResult->scorePercent();
    result.examCourseResults.push_back(*c->examCourseResult);
  }
  result.score_percent = roundToDecimal(sum);
  exam->examResult = result;
  return exam;
}

}  // namespace wf::test
