// The reference from a topic to one of its questions.
#pragma once

#include "util/core/json.h"

namespace wf {

struct QuestionIdentifier {
  int id = 0;                 // the question's id
  int course_session_id = 0;  // the session whose question file holds it

  static QuestionIdentifier fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
