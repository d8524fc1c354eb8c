// The subject choice of an event's exam and its start: "/select-event-courses" for a tutor's
// event, "select-challenge-courses" for a challenge. Both check the ticked count, refuse an
// event already sat on this device (its result would not be stored again), load the
// questions with "Start Exam" waiting, and replace themselves with the exam page.
#pragma once

#include "layout/platform_layout.h"
#include "support/events/event_course_selection.h"

#include <QPointer>

#include <memory>

namespace wf {

class BrandElevatedButton;
class SelectEventCourseFragment;

class EventCourseStartPage : public PlatformLayout {
  Q_OBJECT
 public:
  const Event& challengeEvent() const { return selections_->event(); }
  EventCourseSelection& selections() { return *selections_; }
  SelectEventCourseFragment* checklist() const { return checklist_; }
  BrandElevatedButton* startButton() const { return start_; }
  bool isStarting() const { return starting_; }
  const QString& examType() const { return examType_; }

  void startExam();

 signals:
  void startFailed(const QString& message);

 protected:
  EventCourseStartPage(std::shared_ptr<Event> event, QString examType, QWidget* parent);

 private:
  void checkNotSatThenStart();
  void confirmPendingThenLoad();
  void loadAndStart();
  void setStarting(bool starting);
  void fail(const QString& message);

  std::shared_ptr<EventCourseSelection> selections_;
  QString examType_;
  bool starting_ = false;
  SelectEventCourseFragment* checklist_ = nullptr;
  BrandElevatedButton* start_ = nullptr;
};

class SelectEventCoursePage : public EventCourseStartPage {
  Q_OBJECT
 public:
  explicit SelectEventCoursePage(std::shared_ptr<Event> event, QWidget* parent = nullptr);
};

class SelectChallengeCoursesPage : public EventCourseStartPage {
  Q_OBJECT
 public:
  explicit SelectChallengeCoursesPage(std::shared_ptr<Event> event, QWidget* parent = nullptr);
};

}  // namespace wf
