/*
 * Keeps the ticked subjects keyed by session id and turns them into an exam. toggle() enforces the
 * upper limit while ticking, startProblem() demands the exact number before starting, and
 * entries() hands the subjects over in ticking order for buildExam().
 */
#include "support/events/event_course_selection.h"

#include "util/core/product_type.h"

namespace wf {

std::optional<QString> EventCourseSelection::toggle(const EventCourse& course) {
  const int sessionId = course.course_session.id;
  // Unticking comes before the limit check, so a full selection can still be changed: with two of
  // two ticked, a third is refused until one is removed.
  if (selections_.remove(sessionId)) return std::nullopt;
  if (int(selections_.size()) >= event_.num_of_subjects) {
    return QStringLiteral("You cannot select more than ") + QString::number(event_.num_of_subjects) +
           QStringLiteral(" subject(s)");
  }
  // A session without its subject cannot make an exam tab.
  if (!course.course_session.course) return QStringLiteral("This subject cannot be selected");
  // No count from the service: the whole session.
  selections_.put(sessionId, ExamCourse::required(course.num_of_questions.value_or(0), *course.course_session.course,
                                                  course.course_session));
  return std::nullopt;
}

std::optional<QString> EventCourseSelection::startProblem() const {
  // Too few is a problem as well as too many: with two required, one ticked subject cannot start
  // the exam.
  if (int(selections_.size()) != event_.num_of_subjects) {
    return QStringLiteral("You are to select ") + QString::number(event_.num_of_subjects) +
           QStringLiteral(" subject{s}");
  }
  return std::nullopt;
}

std::vector<ExamCoursePtr> EventCourseSelection::entries() const {
  std::vector<ExamCoursePtr> out;
  for (const auto& [id, entry] : selections_) out.push_back(entry);
  return out;
}

QString EventCourseSelection::lineText(const EventCourse& course) {
  // The course is optional on a session, so it is tested before it is dereferenced.
  if (!course.course_session.course) return QString();
  const Course& subject = *course.course_session.course;
  return subject.course_title && !subject.course_title->isEmpty() ? *subject.course_title : subject.course_code;
}

QString EventCourseSelection::questionFolder(const Event& event, const QString& examType) {
  return examType == QLatin1String("challenge") ? ProductType::instance().mainContentFolder : event.contentType;
}

Exam EventCourseSelection::buildExam(const Event& event, std::vector<ExamCoursePtr> entries,
                                     const std::optional<User>& user, const QString& examType) {
  // Without a user the exam is made out to a placeholder candidate named "User".
  const User candidate = user ? *user : User(QStringLiteral("User"), QString(), QString());
  Exam exam = Exam::fromEvent(event, std::move(entries), candidate, examType);
  // Review, retake and resume read the questions again from the folder the exam carries.
  exam.contentType = questionFolder(event, examType);
  return exam;
}

}  // namespace wf
