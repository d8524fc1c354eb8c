// An announcement of the web service kept on the device (table app_notification); the row id
// is the service's id of the announcement.
#pragma once

#include "models/model.h"
#include "util/core/json.h"

namespace wf {

struct AppNotification : Model {
  std::optional<int> id;
  QString title;
  QString message;
  std::optional<QString> thumbnail;
  std::optional<QString> payload;  // JSON text of an object; its "actions" is itself JSON text
  std::optional<QString> viewed_at;

  // The payload object; empty without a payload. Throws JsonError when the payload is not the
  // text of a JSON object.
  Json payloadMap() const;
  // The decoded "actions" object, or none when absent or null. Throws JsonError when it is
  // not the text of a JSON object (or null).
  std::optional<Json> actions() const;

  static AppNotification fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
