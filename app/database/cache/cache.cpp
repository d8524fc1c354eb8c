/*
 * Converts a cache row to JSON and back: key and value are required, while the id and both times
 * may be absent and are then written as null, so the keys stay present.
 */
#include "database/cache/cache.h"

namespace wf {

Cache Cache::fromJson(const Json& json) {
  const JsonReader r(json, "Cache");
  Cache c;
  c.created_at = r.optString("created_at");
  c.id = r.optInt("id");
  c.key = r.reqString("key");
  c.value = r.reqString("value");
  c.updated_at = r.optString("updated_at");
  return c;
}

Json Cache::toJson() const {
  Json j = Json::object();
  j["created_at"] = created_at ? Json(created_at->toStdString()) : Json(nullptr);
  j["id"] = id ? Json(*id) : Json(nullptr);
  j["key"] = key.toStdString();
  j["value"] = value.toStdString();
  j["updated_at"] = updated_at ? Json(updated_at->toStdString()) : Json(nullptr);
  return j;
}

}  // namespace wf
