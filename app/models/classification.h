// A school class, from the plain class file.
#pragma once

#include "models/model.h"
#include "util/core/json.h"

namespace wf {

struct Classification : Model {
  int id = 0;
  QString title;
  std::optional<QString> description;

  static Classification fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
