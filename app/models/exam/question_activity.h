// What the candidate did with one question of an examination.
#pragma once

#include "models/exam/id_map_json.h"
#include "util/core/json.h"

#include <QString>

#include <memory>
#include <optional>

namespace wf {

struct QuestionActivity {
  int course_session_id = 0;
  int time_spent = 0;              // whole seconds
  std::optional<QString> attempt;  // the option chosen; an empty text still counts as chosen
  bool visited = false;
  bool show_explanation = false;

  static QuestionActivity fresh(int courseSessionId, bool visited = false);

  bool operator==(const QuestionActivity&) const = default;

  Json toJson() const;
  static QuestionActivity fromJson(const Json& json);
};

// Question id -> activity. A subject and its answer handler hold the same map object.
using QuestionActivityMap = IdMap<QuestionActivity>;
using SharedActivityMap = std::shared_ptr<QuestionActivityMap>;

Json activityMapToJson(const QuestionActivityMap& map);
QuestionActivityMap activityMapFromJson(const Json& object);

}  // namespace wf
