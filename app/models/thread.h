// A forum thread, as the web service sends it.
#pragma once

#include "models/post.h"
#include "models/user.h"
#include "util/core/json.h"

#include <vector>

namespace wf {

struct Thread {
  int id = 0;
  std::optional<int> forum_category_id;
  std::optional<int> userable_id;
  std::optional<QString> userable_type;
  QString title;
  QString content;
  int posts_count = 0;
  int favourites_count = 0;
  QString created_at;
  QString updated_at;
  std::optional<User> userable;  // the author
  std::optional<std::vector<Post>> posts;

  static Thread fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
