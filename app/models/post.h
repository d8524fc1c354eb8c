// A forum post or comment, as the web service sends it.
#pragma once

#include "models/user.h"
#include "util/core/json.h"

namespace wf {

struct Post {
  int id = 0;
  int thread_id = 0;
  std::optional<int> userable_id;
  std::optional<QString> userable_type;
  QString content;
  int likes_count = 0;
  int dislikes_count = 0;
  std::optional<int> parent_id;
  QString created_at;
  QString updated_at;
  std::optional<User> userable;  // the author

  static Post fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
