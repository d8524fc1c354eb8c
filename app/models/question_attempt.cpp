/*
 * Converts a stored answer to and from JSON, with the same keys both ways. An attempt may have no
 * id or topic, and these are written as null. is_correct is taken as the integer it is: nothing
 * here limits it to 1 or 0.
 */
#include "models/question_attempt.h"

#include "models/json_fields.h"

namespace wf {

QuestionAttempt QuestionAttempt::fromJson(const Json& json) {
  JsonReader r(json, "QuestionAttempt");
  QuestionAttempt a;
  a.created_at = r.optString("created_at");
  a.id = r.optInt("id");
  a.course_id = r.reqInt("course_id");
  a.course_session_id = r.reqInt("course_session_id");
  a.question_id = r.reqInt("question_id");
  a.topic_id = r.optInt("topic_id");
  a.attempt = r.reqString("attempt");
  a.time_spent = r.reqInt("time_spent");
  a.is_correct = r.reqInt("is_correct");
  return a;
}

Json QuestionAttempt::toJson() const {
  Json j = Json::object();
  j["created_at"] = orNull(created_at);
  j["id"] = orNull(id);
  j["course_id"] = course_id;
  j["course_session_id"] = course_session_id;
  j["question_id"] = question_id;
  j["topic_id"] = orNull(topic_id);
  j["attempt"] = attempt;
  j["time_spent"] = time_spent;
  j["is_correct"] = is_correct;
  return j;
}

}  // namespace wf
