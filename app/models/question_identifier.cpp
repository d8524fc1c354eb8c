/*
 * Converts a question reference to and from a JSON object of two integers, both read through the
 * required-field reader.
 */
#include "models/question_identifier.h"

namespace wf {

QuestionIdentifier QuestionIdentifier::fromJson(const Json& json) {
  JsonReader r(json, "QuestionIdentifier");
  QuestionIdentifier q;
  q.id = r.reqInt("id");
  q.course_session_id = r.reqInt("course_session_id");
  return q;
}

Json QuestionIdentifier::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["course_session_id"] = course_session_id;
  return j;
}

}  // namespace wf
