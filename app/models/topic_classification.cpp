/*
 * Converts the link between a topic and a class to and from JSON, with the same keys both ways.
 * The three ids are read as required, while created_at may be absent.
 */
#include "models/topic_classification.h"

#include "models/json_fields.h"

namespace wf {

TopicClassification TopicClassification::fromJson(const Json& json) {
  JsonReader r(json, "TopicClassification");
  TopicClassification t;
  t.created_at = r.optString("created_at");
  t.id = r.reqInt("id");
  t.classification_id = r.reqInt("classification_id");
  t.topic_id = r.reqInt("topic_id");
  return t;
}

Json TopicClassification::toJson() const {
  Json j = Json::object();
  j["created_at"] = orNull(created_at);
  j["id"] = id;
  j["classification_id"] = classification_id;
  j["topic_id"] = topic_id;
  return j;
}

}  // namespace wf
