/*
 * Converts a subject to and from JSON, nested sessions and topics included, and makes a light copy
 * without them. The two nested lists are optional, so a subject can be held without its contents
 * being loaded.
 */
#include "models/course.h"

#include "models/json_fields.h"

namespace wf {

// The counts are copied although the lists are not: a subject with 12 topics still has
// topics_count 12 in the copy while topics is unset.
Course Course::cloneWithoutSessions() const {
  Course c;
  c.id = id;
  c.course_code = course_code;
  c.exam_content_id = exam_content_id;
  c.course_title = course_title;
  c.description = description;
  c.topics_count = topics_count;
  c.sessions_count = sessions_count;
  return c;
}

Course Course::fromJson(const Json& json) {
  JsonReader r(json, "Course");
  Course c;
  c.created_at = r.optString("created_at");
  c.id = r.reqInt("id");
  c.exam_content_id = r.optInt("exam_content_id");
  c.course_code = r.reqString("course_code");
  c.course_title = r.optString("course_title");
  c.description = r.optString("description");
  c.syllabus = r.optString("syllabus");
  // Both counts are read from their own keys, with 0 as the default, and are not worked out from
  // the lists below.
  c.topics_count = r.intOr("topics_count", 0);
  c.sessions_count = r.intOr("sessions_count", 0);
  c.course_sessions = r.optList<CourseSession>("course_sessions", &CourseSession::fromJson);
  c.topics = r.optList<Topic>("topics", &Topic::fromJson);
  return c;
}

Json Course::toJson() const {
  Json j = Json::object();
  j["created_at"] = orNull(created_at);
  j["id"] = id;
  j["exam_content_id"] = orNull(exam_content_id);
  j["course_code"] = course_code;
  j["course_title"] = orNull(course_title);
  j["description"] = orNull(description);
  j["syllabus"] = orNull(syllabus);
  j["topics_count"] = topics_count;
  j["sessions_count"] = sessions_count;
  j["course_sessions"] = recordListOrNull(course_sessions);
  j["topics"] = recordListOrNull(topics);
  return j;
}

}  // namespace wf
