// One subject session of an event, with the number of its questions the event uses.
#pragma once

#include "models/course_session.h"
#include "models/model.h"
#include "models/nested.h"
#include "util/core/json.h"

namespace wf {

struct Event;

struct EventCourse : Model {
  int id = 0;
  int course_session_id = 0;
  std::optional<int> num_of_questions;
  std::optional<Json> topics;  // carried through unchanged
  Nested<Event> event;
  CourseSession course_session;

  // Defined where Event is complete, since a subject may hold its event.
  EventCourse();
  EventCourse(const EventCourse&);
  EventCourse(EventCourse&&) noexcept;
  EventCourse& operator=(const EventCourse&);
  EventCourse& operator=(EventCourse&&) noexcept;
  ~EventCourse();

  static EventCourse fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
