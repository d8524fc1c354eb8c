// One question of the bank; texts are HTML.
#pragma once

#include "models/model.h"
#include "util/core/json.h"

namespace wf {

struct CourseSession;

struct Question : Model {
  int id = 0;
  int course_session_id = 0;
  std::optional<int> topic_id;
  QString question;
  int question_no = 0;
  QString option_a;
  QString option_b;
  QString option_c;
  QString option_d;
  std::optional<QString> option_e;
  QString answer;                      // the letter of the right option, as the content gives it
  std::optional<QString> answer_meta;  // explanation
  std::optional<QString> video_link;

  // The texts of the session's passages (instructions) whose range covers this question,
  // each followed by "<br>", in the session's order; "" without a session or a match.
  QString getPassage(const CourseSession* session) const;
  QString getInstruction(const CourseSession* session) const;

  static Question fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
