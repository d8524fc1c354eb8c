// The subjects ticked on an event's subject choice, in the order they were ticked (which is
// the order of the exam's tabs), and the rules of ticking and starting. Widget-free.
#pragma once

#include "models/event.h"
#include "models/exam/exam.h"
#include "models/ordered_map.h"
#include "models/user.h"

#include <QString>

#include <optional>
#include <vector>

namespace wf {

class EventCourseSelection {
 public:
  static inline const QString kAlreadyAttempted = QStringLiteral("You have already attempted this test");

  explicit EventCourseSelection(Event event) : event_(std::move(event)) {}

  const Event& event() const { return event_; }
  // Session id -> subject, in ticking order.
  const OrderedMap<int, ExamCoursePtr>& selections() const { return selections_; }
  bool isSelected(const EventCourse& course) const { return selections_.contains(course.course_session.id); }
  std::size_t count() const { return selections_.size(); }

  // Ticks or unticks; the message to show when the tick is refused.
  std::optional<QString> toggle(const EventCourse& course);
  // The message to show when the exam cannot start with this selection.
  std::optional<QString> startProblem() const;

  std::vector<ExamCoursePtr> entries() const;

  // The line's text: the subject's title, else its code; "" for a session without its subject.
  static QString lineText(const EventCourse& course);

  // The exam of the event's ticked subjects, not yet prepared. A challenge reads its questions
  // from the main folder and so carries that folder; a tutor event carries its own.
  static Exam buildExam(const Event& event, std::vector<ExamCoursePtr> entries, const std::optional<User>& user,
                        const QString& examType);
  // The folder the questions of an exam of this type are read from.
  static QString questionFolder(const Event& event, const QString& examType);

 private:
  Event event_;
  OrderedMap<int, ExamCoursePtr> selections_;
};

}  // namespace wf
