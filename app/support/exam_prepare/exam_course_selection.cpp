/*
 * Keeps one list of entry pointers, searched by course id, which ticking, choosing and drawing
 * edit in place. The choosing methods ignore a subject that has no entry. A "Random" entry holds a
 * placeholder session until drawRandomSessions() replaces it, and takeAll() leaves nothing to draw
 * for, so drawing comes first.
 */
#include "support/exam_prepare/exam_course_selection.h"

#include "util/core/product_type.h"

#include <algorithm>

namespace wf {

namespace {
// The session is taken by value, so setting its course leaves the list inside `course` unchanged.
CourseSession sessionOfSubject(CourseSession session, const Course& course) {
  session.course = course.cloneWithoutSessions();
  return session;
}
}  // namespace

ExamCourseSelection::Toggle ExamCourseSelection::toggle(const Course& course) {
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const ExamCoursePtr& e) { return e->course.id == course.id; });
  // Looked at before the limit, so that a full selection can still be unticked.
  if (it != entries_.end()) {
    entries_.erase(it);
    return Toggle::Unticked;
  }
  // Guard before the first session is read: a subject without sessions has nothing to sit.
  if (!course.course_sessions || course.course_sessions->empty()) return Toggle::NoSessions;
  if (size() >= ProductType::instance().maxSubjectSelection()) return Toggle::TooMany;
  const CourseSession first = sessionOfSubject(course.course_sessions->front(), course);
  entries_.push_back(ExamCourse::required(first.questions_count, course, first));
  return Toggle::Ticked;
}

void ExamCourseSelection::chooseSession(const Course& course, const CourseSession& session) {
  ExamCoursePtr e = entry(course.id);
  if (!e) return;
  e->isRandom = session.isRandom();
  e->course_session = session;
  // A "Random" choice has no real session yet, so its count starts from the placeholder's; drawing
  // may lower it later.
  e->num_of_questions = e->isRandom ? CourseSession::dummyCourseSession().questions_count : session.questions_count;
  e->course = course.cloneWithoutSessions();
}

void ExamCourseSelection::chooseQuestionCount(int courseId, int count) {
  if (ExamCoursePtr e = entry(courseId)) e->num_of_questions = count;
}

bool ExamCourseSelection::contains(int courseId) const { return entry(courseId) != nullptr; }

// The pointer leads to the entry itself, so changes made through it show in the selection; null
// means not ticked.
ExamCoursePtr ExamCourseSelection::entry(int courseId) const {
  for (const ExamCoursePtr& e : entries_)
    if (e->course.id == courseId) return e;
  return nullptr;
}

void ExamCourseSelection::drawRandomSessions(const std::vector<Course>& courses, std::mt19937& engine) {
  for (const ExamCoursePtr& e : entries_) {
    if (!e->isRandom) continue;
    auto course = std::find_if(courses.begin(), courses.end(), [&](const Course& c) { return c.id == e->course.id; });
    // A subject missing from `courses` or without sessions keeps its placeholder. This check must
    // precede the draw, as sessions.size() - 1 would wrap around on an empty list.
    if (course == courses.end() || !course->course_sessions || course->course_sessions->empty()) continue;
    const auto& sessions = *course->course_sessions;
    // Both bounds are inclusive, hence the - 1.
    std::uniform_int_distribution<std::size_t> pick(0, sessions.size() - 1);
    e->course_session = sessionOfSubject(sessions[pick(engine)], *course);
    // The count only goes down: 40 chosen and a session of 25 gives 25, and a later draw of a
    // session of 60 leaves it at 25.
    if (e->course_session->questions_count < e->num_of_questions)
      e->num_of_questions = e->course_session->questions_count;
  }
}

void ExamCourseSelection::drawRandomSessions(const std::vector<Course>& courses) {
  std::mt19937 engine{std::random_device{}()};
  drawRandomSessions(courses, engine);
}

std::vector<ExamCoursePtr> ExamCourseSelection::takeAll() { return std::exchange(entries_, {}); }

std::vector<CourseSession> ExamCourseSelection::sessionChoices(const Course& course) {
  std::vector<CourseSession> choices = course.course_sessions.value_or(std::vector<CourseSession>{});
  choices.push_back(CourseSession::dummyCourseSession());
  return choices;
}

std::vector<Course> ExamCourseSelection::reorderCourses(const std::vector<Course>& courses,
                                                        const QStringList& userCourseIds) {
  std::vector<Course> mine, others;
  // The user's ids are text, so each course id is compared in its decimal form.
  for (const Course& c : courses) (userCourseIds.contains(QString::number(c.id)) ? mine : others).push_back(c);
  mine.insert(mine.end(), others.begin(), others.end());
  return mine;
}

}  // namespace wf
