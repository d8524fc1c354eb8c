// A stored answer to one question (table question_attempt).
#pragma once

#include "models/model.h"
#include "util/core/json.h"

namespace wf {

struct QuestionAttempt : Model {
  std::optional<int> id;
  int course_id = 0;
  int course_session_id = 0;
  int question_id = 0;
  std::optional<int> topic_id;
  QString attempt;     // the chosen option, compared as text with the question's answer
  int time_spent = 0;  // seconds
  int is_correct = 0;  // 1 or 0

  static QuestionAttempt fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
