// A challenge or tutor event of the web service.
#pragma once

#include "enums/event_status.h"
#include "models/event_course.h"
#include "models/model.h"
#include "util/core/json.h"

#include <QDateTime>
#include <vector>

namespace wf {

struct Event : Model {  // created_at: when the event starts
  int id = 0;
  QString code;
  QString title;
  QString status;  // as the service gives it
  int num_of_subjects = 0;
  int duration = 0;  // minutes
  bool show_result = false;
  std::vector<EventCourse> event_courses;
  QString contentType;  // content folder of the event's question files, as sent

  Event();

  // The state at `time`: ended when the service says so, else by the minutes since the start.
  // Throws std::invalid_argument when created_at is not a date-time text.
  EventStatus getStatusByTime(const QDateTime& time) const;

  static Event fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
