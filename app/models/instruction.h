// An instruction of a session, covering the question numbers from_ to to_ (inclusive).
#pragma once

#include "models/model.h"
#include "util/core/json.h"

namespace wf {

struct Instruction : Model {
  std::optional<int> id;
  int from_ = 0;
  int to_ = 0;
  QString instruction;  // HTML
  int course_id = 0;
  int course_session_id = 0;

  bool covers(int questionNo) const { return from_ <= questionNo && to_ >= questionNo; }
  const QString& text() const { return instruction; }

  static Instruction fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
