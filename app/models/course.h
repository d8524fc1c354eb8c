// A subject of the question bank with its sessions and topics.
#pragma once

#include "models/course_session.h"
#include "models/model.h"
#include "models/topic.h"
#include "util/core/json.h"

#include <vector>

namespace wf {

struct Course : Model {
  int id = 0;
  std::optional<int> exam_content_id;  // the literature content marks its subjects with 5
  QString course_code;                 // the short name shown everywhere
  std::optional<QString> course_title;
  std::optional<QString> description;
  std::optional<QString> syllabus;  // HTML
  int topics_count = 0;
  int sessions_count = 0;
  std::optional<std::vector<CourseSession>> course_sessions;
  std::optional<std::vector<Topic>> topics;

  // Same identity and texts, without the creation time, syllabus, sessions and topics.
  Course cloneWithoutSessions() const;

  static Course fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
