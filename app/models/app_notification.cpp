/*
 * Converts a notification to and from JSON and decodes its payload on demand. The payload is held
 * as text, so reading a record does not parse it; actions goes through payloadMap and may decode a
 * second layer of text inside it.
 */
#include "models/app_notification.h"

#include "models/json_fields.h"

namespace wf {

Json AppNotification::payloadMap() const {
  if (!payload || payload->isEmpty()) return Json::object();
  Json map = parseJson(payload->toStdString());
  if (!map.is_object()) throw JsonError("AppNotification: payload is not an object but " + jsonKind(map));
  return map;
}

std::optional<Json> AppNotification::actions() const {
  // An absent or empty payload yields an empty object here, so it ends as "no actions" and not as
  // an error.
  const Json map = payloadMap();
  auto it = map.find("actions");
  if (it == map.end() || it->is_null()) return std::nullopt;
  // Both forms are accepted: an object as it stands, or text holding one. The text "null" counts
  // as none, like a plain null.
  Json decoded = it->is_string() ? parseJson(it->get<std::string>()) : *it;
  if (decoded.is_null()) return std::nullopt;
  if (!decoded.is_object()) throw JsonError("AppNotification: actions is not an object but " + jsonKind(decoded));
  return decoded;
}

AppNotification AppNotification::fromJson(const Json& json) {
  JsonReader r(json, "AppNotification");
  AppNotification n;
  n.created_at = r.optString("created_at");
  n.id = r.optInt("id");
  n.title = r.reqString("title");
  n.message = r.reqString("message");
  n.thumbnail = r.optString("thumbnail");
  n.payload = r.optString("payload");
  n.viewed_at = r.optString("viewed_at");
  return n;
}

Json AppNotification::toJson() const {
  Json j = Json::object();
  j["created_at"] = orNull(created_at);
  j["id"] = orNull(id);
  j["title"] = title;
  j["message"] = message;
  j["thumbnail"] = orNull(thumbnail);
  j["payload"] = orNull(payload);
  j["viewed_at"] = orNull(viewed_at);
  return j;
}

}  // namespace wf
