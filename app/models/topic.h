// A topic of a subject with its study note and the references to its questions.
#pragma once

#include "models/model.h"
#include "models/nested.h"
#include "models/question_identifier.h"
#include "util/core/json.h"

#include <vector>

namespace wf {

struct Course;

struct Topic : Model {
  int id = 0;
  int course_id = 0;
  std::optional<int> topic_group_id;
  int order = 0;
  QString title;
  int questions_count = 0;
  std::optional<QString> description;
  Nested<Course> course;
  std::optional<QString> content;  // the study note, HTML
  std::optional<std::vector<QuestionIdentifier>> question_ids;

  // Defined where Course is complete, since a topic holds its course.
  Topic();
  Topic(const Topic&);
  Topic(Topic&&) noexcept;
  Topic& operator=(const Topic&);
  Topic& operator=(Topic&&) noexcept;
  ~Topic();

  static Topic fromJson(const Json& json);
  Json toJson() const;
};

}  // namespace wf
