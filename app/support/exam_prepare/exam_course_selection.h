// The subjects ticked for a mock exam, in ticking order (which becomes the exam's tab order),
// each with its chosen session and number of questions. Free of widgets so the rules can be
// tested on their own.
#pragma once

#include "models/course.h"
#include "models/exam/exam_course.h"

#include <QStringList>

#include <random>
#include <vector>

namespace wf {

class ExamCourseSelection {
 public:
  enum class Toggle { Ticked, Unticked, TooMany, NoSessions };

  static inline const QString kTooManyMessage = QStringLiteral("You cannot select more than 4 subjects(s)");
  static inline const QString kNoneMessage = QStringLiteral("Select at least 1 subject");

  // Ticks the subject with its first session and that session's count, or unticks it. A subject
  // without sessions is never ticked; a fifth subject is refused.
  Toggle toggle(const Course& course);
  // A session chosen in the subject's row ("Random" included); nothing when it is not ticked.
  void chooseSession(const Course& course, const CourseSession& session);
  void chooseQuestionCount(int courseId, int count);

  bool contains(int courseId) const;
  ExamCoursePtr entry(int courseId) const;
  int size() const { return int(entries_.size()); }
  bool isEmpty() const { return entries_.empty(); }
  // In ticking order.
  const std::vector<ExamCoursePtr>& entries() const { return entries_; }

  // Draws, for every "Random" entry, one of its subject's sessions in `courses`; a drawn session
  // smaller than the chosen count lowers the count to its size. The entry stays random.
  void drawRandomSessions(const std::vector<Course>& courses, std::mt19937& engine);
  void drawRandomSessions(const std::vector<Course>& courses);

  // Hands the entries over and starts empty again (the objects themselves are not touched).
  std::vector<ExamCoursePtr> takeAll();

  // The sessions a row offers: the subject's own, then "Random".
  static std::vector<CourseSession> sessionChoices(const Course& course);
  // The user's subjects first, then the others, each part in list order.
  static std::vector<Course> reorderCourses(const std::vector<Course>& courses, const QStringList& userCourseIds);

 private:
  std::vector<ExamCoursePtr> entries_;
};

}  // namespace wf
