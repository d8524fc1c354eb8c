/*
 * Converts one practice day to and from JSON, and derives the day key that identifies it.
 */
#include "models/streak.h"

#include "models/json_fields.h"

namespace wf {

// The time of day is dropped: 5 March 2024 at 23:59 gives "2024-03-05". The zero padding makes
// keys sort as text in date order.
QString Streak::getReference(const QDateTime& time) { return time.toString(QStringLiteral("yyyy-MM-dd")); }

Streak Streak::fromJson(const Json& json) {
  JsonReader r(json, "Streak");
  Streak s;
  s.created_at = r.optString("created_at");
  s.id = r.optInt("id");
  s.practice_type = r.reqString("practice_type");
  s.date_reference = r.reqString("date_reference");
  s.batch_reference = r.reqString("batch_reference");
  return s;
}

Json Streak::toJson() const {
  Json j = Json::object();
  j["created_at"] = orNull(created_at);
  j["id"] = orNull(id);
  j["practice_type"] = practice_type;
  j["date_reference"] = date_reference;
  j["batch_reference"] = batch_reference;
  return j;
}

}  // namespace wf
