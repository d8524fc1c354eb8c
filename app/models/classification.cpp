/*
 * Converts a school class to and from JSON; id and title are required on reading, while the
 * creation time and description are optional and are written through orNull.
 */
#include "models/classification.h"

#include "models/json_fields.h"

namespace wf {

Classification Classification::fromJson(const Json& json) {
  JsonReader r(json, "Classification");
  Classification c;
  c.created_at = r.optString("created_at");
  c.id = r.reqInt("id");
  c.title = r.reqString("title");
  c.description = r.optString("description");
  return c;
}

Json Classification::toJson() const {
  Json j = Json::object();
  j["created_at"] = orNull(created_at);
  j["id"] = id;
  j["title"] = title;
  j["description"] = orNull(description);
  return j;
}

}  // namespace wf
