/*
 * Converts a streak run to and from JSON, with the same keys both ways. The dates pass through as
 * text, unparsed.
 */
#include "models/streak_count.h"

#include "models/json_fields.h"

namespace wf {

StreakCount StreakCount::fromJson(const Json& json) {
  JsonReader r(json, "StreakCount");
  StreakCount s;
  s.created_at = r.optString("created_at");
  s.id = r.optInt("id");
  s.count = r.reqInt("count");
  s.start_date = r.reqString("start_date");
  s.end_date = r.reqString("end_date");
  s.batch_reference = r.reqString("batch_reference");
  // A record without the flag reads as an active run, matching the member's own default.
  s.active = r.intOr("active", 1);
  return s;
}

Json StreakCount::toJson() const {
  Json j = Json::object();
  j["created_at"] = orNull(created_at);
  j["id"] = orNull(id);
  j["count"] = count;
  j["start_date"] = start_date;
  j["end_date"] = end_date;
  j["batch_reference"] = batch_reference;
  j["active"] = active;
  return j;
}

}  // namespace wf
