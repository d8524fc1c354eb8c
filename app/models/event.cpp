/*
 * Reads and writes events and their subjects as JSON and works out whether an event is pending,
 * active or ended at a given time. An event holds a list of subjects and each subject holds a full
 * course session, so Event::fromJson descends through EventCourse::fromJson into
 * CourseSession::fromJson. The start time is kept as text and parsed only when the status is asked
 * for, so a malformed one does not stop an event from being read.
 */
#include "models/event.h"

#include "models/json_fields.h"
#include "models/shown_text.h"
#include "util/core/clock.h"
#include "util/core/product_type.h"

#include <stdexcept>

namespace wf {
namespace {

// Local time when the text has no zone; "Z" or an offset make it absolute.
QDateTime parseEventTime(const QString& text) {
  QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!t.isValid()) t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!t.isValid()) throw std::invalid_argument("Event: not a date-time: " + text.toStdString());
  return t;
}

}  // namespace

Event::Event() : contentType(ProductType::instance().mainContentFolder) {}

EventStatus Event::getStatusByTime(const QDateTime& time) const {
  // Only the exact text "ended" settles the matter; with other texts the clock decides.
  if (status == QStringLiteral("ended")) return EventStatus::ended;
  // Without a start time the event counts as starting at the asked time, which gives 0 minutes and
  // so active for a duration of 0 or more.
  const QDateTime start = created_at && !created_at->isEmpty() ? parseEventTime(*created_at) : time;
  const qint64 minutes = start.msecsTo(time) / 60000;  // truncates toward zero
  if (minutes < 0) return EventStatus::pending;
  // For a duration of 30, a time 30 minutes 59 seconds after the start gives 30 and is active,
  // while 31 minutes gives ended. On the other side, 59 seconds before the start gives 0, and
  // pending begins at a full minute before.
  if (minutes <= duration) return EventStatus::active;
  return EventStatus::ended;
}

Event Event::fromJson(const Json& json) {
  JsonReader r(json, "Event");
  Event e;
  e.created_at = r.optString("created_at");
  if (e.created_at) e.created_at = ShownText::shortText(*e.created_at);
  e.id = r.reqInt("id");
  e.code = r.reqString("code");
  // Shown in lists and page titles; cut to what a screen can show.
  e.title = ShownText::shortText(r.reqString("title"));
  e.status = r.reqString("status");
  e.num_of_subjects = r.reqInt("num_of_subjects");
  e.duration = r.reqInt("duration");
  e.show_result = r.boolOr("show_result", false);
  e.event_courses = r.reqList<EventCourse>("event_courses", &EventCourse::fromJson);
  e.contentType = r.stringOr("contentType", ProductType::instance().mainContentFolder);
  return e;
}

Json Event::toJson() const {
  Json j = Json::object();
  j["created_at"] = orNull(created_at);
  j["id"] = id;
  j["code"] = code;
  j["title"] = title;
  j["status"] = status;
  j["num_of_subjects"] = num_of_subjects;
  j["duration"] = duration;
  j["show_result"] = show_result;
  j["event_courses"] = recordList(event_courses);
  j["contentType"] = contentType;
  return j;
}

// Defaulted here because event.h makes Event complete; a subject may hold an event, whose list
// holds subjects again.
EventCourse::EventCourse() = default;
EventCourse::EventCourse(const EventCourse&) = default;
EventCourse::EventCourse(EventCourse&&) noexcept = default;
EventCourse& EventCourse::operator=(const EventCourse&) = default;
EventCourse& EventCourse::operator=(EventCourse&&) noexcept = default;
EventCourse::~EventCourse() = default;

EventCourse EventCourse::fromJson(const Json& json) {
  JsonReader r(json, "EventCourse");
  EventCourse c;
  c.created_at = r.optString("created_at");
  c.id = r.reqInt("id");
  c.course_session_id = r.reqInt("course_session_id");
  c.num_of_questions = r.optInt("num_of_questions");
  // Kept as raw JSON, with no look at its elements, so toJson can write the same array back.
  if (const Json* topics = r.optArray("topics")) c.topics = *topics;
  c.event = optNested<Event>(r, "event");
  try {
    c.course_session = CourseSession::fromJson(r.reqObject("course_session"));
  } catch (const JsonError& e) {
    // Reports a fault inside the nested session under this subject's own key, so the message tells
    // where in the event it lies.
    r.fail("course_session", e.what());
  }
  return c;
}

Json EventCourse::toJson() const {
  Json j = Json::object();
  j["created_at"] = orNull(created_at);
  j["id"] = id;
  j["course_session_id"] = course_session_id;
  j["num_of_questions"] = orNull(num_of_questions);
  j["topics"] = topics ? *topics : Json(nullptr);
  j["event"] = recordOrNull(event);
  j["course_session"] = course_session.toJson();
  return j;
}

}  // namespace wf
