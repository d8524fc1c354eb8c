/*
 * Turns a scored subject into JSON and back, and works out its percentage and title. toJson writes
 * the nested maps and records as JSON values, and fromJson reads that same shape. A database row
 * holds topic_results and question_activities as JSON texts instead, so fromSqliteDb parses those
 * two in place and then goes through fromJson, which leaves one set of field rules for both
 * sources.
 */
#include "dto/exam/exam_course_result.h"

#include "dto/exam/row_json.h"
#include "models/json_fields.h"
#include "support/exam/exam_numbers.h"

namespace wf {

double ExamCourseResult::scorePercent() const {
  const int divisor = num_of_questions == 0 ? 1 : num_of_questions;
  // The cast comes before the division, because integer division would turn 7 of 9 into 0; this
  // way it is about 77.78 before rounding.
  return roundToDecimal(double(score) / divisor * 100.0);
}

QString ExamCourseResult::titleFor(const Course& course, const std::optional<CourseSession>& session) {
  QString title = course.course_code + QStringLiteral(" ");
  if (session) title += QStringLiteral(" - ") + session->session;
  return title;
}

Json ExamCourseResult::toJson() const {
  Json j = Json::object();
  j["title"] = title;
  j["course_id"] = course_id;
  j["course_session_id"] = orNull(course_session_id);
  j["score"] = score;
  j["num_of_questions"] = num_of_questions;
  j["visited"] = visited;
  j["attempted"] = attempted;
  j["time_spent"] = time_spent;
  j["exam_reference"] = exam_reference;
  j["reference"] = reference;
  j["created_at"] = orNull(created_at);
  j["topic_results"] = topicResultMapToJson(topic_results);
  // Dereferenced without a check, so question_activities must never be null here; the member's
  // default and fromJson both supply a map.
  j["question_activities"] = activityMapToJson(*question_activities);
  j["course"] = recordOrNull(course);
  j["courseSession"] = recordOrNull(courseSession);
  return j;
}

ExamCourseResult ExamCourseResult::fromJson(const Json& json) {
  JsonReader r(json, "ExamCourseResult");
  ExamCourseResult c;
  c.title = r.reqString("title");
  c.course_id = r.reqInt("course_id");
  c.course_session_id = r.optInt("course_session_id");
  c.score = r.reqInt("score");
  c.num_of_questions = r.reqInt("num_of_questions");
  c.visited = r.reqInt("visited");
  c.attempted = r.reqInt("attempted");
  c.time_spent = r.reqInt("time_spent");
  c.exam_reference = r.reqString("exam_reference");
  c.reference = r.reqString("reference");
  c.created_at = r.optString("created_at");
  try {
    c.topic_results = topicResultMapFromJson(r.reqObject("topic_results"));
    c.question_activities =
        std::make_shared<QuestionActivityMap>(activityMapFromJson(r.reqObject("question_activities")));
  } catch (const JsonError& e) {
    // Puts the record's name in front of the message, so that a bad entry inside either map can be
    // traced to the subject result.
    throw JsonError(std::string("ExamCourseResult: ") + e.what());
  }
  c.course = optRecord<Course>(r, "course");
  c.courseSession = optRecord<CourseSession>(r, "courseSession");
  return c;
}

ExamCourseResult ExamCourseResult::fromSqliteDb(const Json& row) {
  Json copy = row;
  for (const char* key : {"topic_results", "question_activities"}) {
    auto it = copy.find(key);
    const bool isText = it != copy.end() && it->is_string();
    if (it != copy.end() && !it->is_null() && !isText)
      throw JsonError(std::string("ExamCourseResult row: \"") + key + "\": expected a JSON text");
    // An absent or null column decodes as the empty text, which is not JSON: the read fails.
    const std::string text = isText ? it->get<std::string>() : std::string();
    // The parsed value replaces the text under the same key, because fromJson expects objects
    // there.
    copy[key] = parseJson(text);
  }
  return fromJson(copy);
}

ExamCourseResult ExamCourseResult::fromSqliteDb(const QVariantMap& row) { return fromSqliteDb(rowToJson(row)); }

}  // namespace wf
