// One row of the cache table: a computed value kept as JSON text under a fixed key.
#pragma once

#include "models/model.h"
#include "util/core/json.h"

#include <QString>

#include <optional>

namespace wf {

struct Cache : Model {
  std::optional<int> id;
  QString key;
  QString value;  // JSON text
  std::optional<QString> updated_at;

  static Cache fromJson(const Json& json);
  Json toJson() const;  // "created_at", "id", "key", "value", "updated_at"
};

}  // namespace wf
