/*
 * Creates the activity record of a question and converts single records and whole maps to and from
 * JSON. The map functions supply the record's own reader and writer to the generic id map code,
 * which handles the keys and their order.
 */
#include "models/exam/question_activity.h"

#include "models/json_fields.h"

namespace wf {

QuestionActivity QuestionActivity::fresh(int courseSessionId, bool visited) {
  QuestionActivity a;
  a.course_session_id = courseSessionId;
  a.visited = visited;
  return a;
}

Json QuestionActivity::toJson() const {
  // Written for every question of a saved result: its keys appended in order, not searched for.
  Json j = Json::object();
  // Appending straight to the underlying object skips the check for an existing key, so each key
  // may be added only once.
  auto& fields = j.get_ref<Json::object_t&>();
  // Matches the five fields below; raise it when a field is added.
  fields.reserve(5);
  fields.emplace_back("course_session_id", course_session_id);
  fields.emplace_back("time_spent", time_spent);
  fields.emplace_back("attempt", orNull(attempt));
  fields.emplace_back("visited", visited);
  fields.emplace_back("show_explanation", show_explanation);
  return j;
}

QuestionActivity QuestionActivity::fromJson(const Json& json) {
  JsonReader r(json, "QuestionActivity");
  QuestionActivity a;
  a.course_session_id = r.reqInt("course_session_id");
  a.time_spent = r.reqInt("time_spent");
  a.attempt = r.optString("attempt");
  a.visited = r.reqBool("visited");
  a.show_explanation = r.reqBool("show_explanation");
  return a;
}

Json activityMapToJson(const QuestionActivityMap& map) {
  return idMapToJson(map, [](const QuestionActivity& a) { return a.toJson(); });
}

// The name passed here opens the error text, so a bad record under key 12 is reported as
// questionActivities: "12": and the cause.
QuestionActivityMap activityMapFromJson(const Json& object) {
  return idMapFromJson<QuestionActivity>(object, "questionActivities", &QuestionActivity::fromJson);
}

}  // namespace wf
