// The link of a topic to a school class.
#pragma once

#include "models/model.h"
#include "util/core/json.h"

namespace wf {

struct TopicClassification : Model {
  int id = 0;
  int classification_id = 0;
  int topic_id = 0;

  static TopicClassification fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
