/*
 * Converts a topic to and from JSON, together with the records nested in it: its course and the
 * references to its questions. Each of these may be absent, and is then written as null.
 */
#include "models/topic.h"

#include "models/course.h"
#include "models/json_fields.h"

namespace wf {

// Copying and destroying the owned course needs its full type, which comes from the include of
// course.h above.
Topic::Topic() = default;
Topic::Topic(const Topic&) = default;
Topic::Topic(Topic&&) noexcept = default;
Topic& Topic::operator=(const Topic&) = default;
Topic& Topic::operator=(Topic&&) noexcept = default;
Topic::~Topic() = default;

Topic Topic::fromJson(const Json& json) {
  JsonReader r(json, "Topic");
  Topic t;
  t.created_at = r.optString("created_at");
  t.id = r.reqInt("id");
  t.course_id = r.reqInt("course_id");
  t.topic_group_id = r.optInt("topic_group_id");
  // A missing order or count reads as 0, so a questions_count of 0 does not prove that the topic
  // has no questions.
  t.order = r.intOr("order", 0);
  t.title = r.reqString("title");
  t.questions_count = r.intOr("questions_count", 0);
  t.description = r.optString("description");
  t.course = optNested<Course>(r, "course");
  t.content = r.optString("content");
  t.question_ids = r.optList<QuestionIdentifier>("question_ids", &QuestionIdentifier::fromJson);
  return t;
}

Json Topic::toJson() const {
  Json j = Json::object();
  j["created_at"] = orNull(created_at);
  j["id"] = id;
  j["course_id"] = course_id;
  j["topic_group_id"] = orNull(topic_group_id);
  j["order"] = order;
  j["title"] = title;
  j["questions_count"] = questions_count;
  j["description"] = orNull(description);
  j["course"] = recordOrNull(course);
  j["content"] = orNull(content);
  j["question_ids"] = recordListOrNull(question_ids);
  return j;
}

}  // namespace wf
