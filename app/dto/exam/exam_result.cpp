/*
 * Converts a whole examination result to JSON and reads it back from JSON or from a database row.
 * The two readers differ in shape: fromJson takes the subject results along, while fromSqliteDb
 * leaves examCourseResults empty for the caller. They also differ in what they demand: score,
 * is_uploaded and score_percent may be missing from the JSON, but a row must hold them. A
 * QVariantMap row passes through rowToJson first, so both row forms end in the same reader.
 */
#include "dto/exam/exam_result.h"

#include "dto/exam/row_json.h"
#include "models/json_fields.h"

namespace wf {

Json ExamResult::toJson() const {
  Json j = Json::object();
  // Optionals without a value are written as null, so the set of keys is the same for every
  // result.
  j["id"] = orNull(id);
  j["duration"] = duration;
  j["username"] = username;
  j["event_id"] = orNull(event_id);
  j["reference"] = reference;
  j["exam_no"] = orNull(exam_no);
  j["mode"] = mode;
  j["content_type"] = content_type;
  j["exam_type"] = exam_type;
  j["num_of_courses"] = num_of_courses;
  j["is_uploaded"] = is_uploaded;
  j["show_result"] = show_result;
  j["created_at"] = orNull(created_at);
  j["score"] = score;
  j["num_of_questions"] = num_of_questions;
  j["score_percent"] = score_percent;
  j["examCourseResults"] = recordList(examCourseResults);
  return j;
}

ExamResult ExamResult::fromJson(const Json& json) {
  JsonReader r(json, "ExamResult");
  ExamResult e;
  e.id = r.optInt("id");
  e.duration = r.reqInt("duration");
  e.username = r.reqString("username");
  e.event_id = r.optInt("event_id");
  e.reference = r.reqString("reference");
  e.exam_no = r.optString("exam_no");
  e.mode = r.reqString("mode");
  e.content_type = r.reqString("content_type");
  e.exam_type = r.reqString("exam_type");
  e.num_of_courses = r.reqInt("num_of_courses");
  // From here the fallbacks equal the member defaults, so JSON without these keys reads like a
  // result not yet scored or uploaded.
  e.is_uploaded = r.intOr("is_uploaded", 0);
  e.show_result = r.boolOr("show_result", true);
  e.created_at = r.optString("created_at");
  e.score = r.intOr("score", 0);
  e.num_of_questions = r.intOr("num_of_questions", 0);
  e.score_percent = r.doubleOr("score_percent", 0.0);
  e.examCourseResults = r.reqList<ExamCourseResult>("examCourseResults", &ExamCourseResult::fromJson);
  return e;
}

ExamResult ExamResult::fromSqliteDb(const Json& row) {
  JsonReader r(row, "ExamResult row");
  ExamResult e;
  e.id = r.optInt("id");
  e.event_id = r.optInt("event_id");
  e.reference = r.reqString("reference");
  e.username = r.reqString("username");
  e.content_type = r.reqString("content_type");
  e.exam_type = r.reqString("exam_type");
  e.mode = r.reqString("mode");
  e.exam_no = r.optString("exam_no");
  e.duration = r.reqInt("duration");
  e.score = r.reqInt("score");
  e.num_of_courses = r.reqInt("num_of_courses");
  e.is_uploaded = r.reqInt("is_uploaded");
  e.num_of_questions = r.intOr("num_of_questions", 0);
  e.score_percent = r.reqDouble("score_percent");
  // Flags come back from the database as 0/1 (or as a boolean in a row's map form).
  if (r.has("show_result")) {
    // The value's own JSON type decides: a boolean is taken as it is, a number counts as set
    // unless it is 0, and a text fails the read. Without the column the default of true stays.
    const Json& flag = row["show_result"];
    if (flag.is_boolean()) e.show_result = flag.get<bool>();
    else if (flag.is_number()) e.show_result = r.reqInt("show_result") != 0;
    else r.fail("show_result", "expected a flag, got " + jsonKind(flag));
  }
  e.created_at = r.optString("created_at");
  return e;
}

ExamResult ExamResult::fromSqliteDb(const QVariantMap& row) { return fromSqliteDb(rowToJson(row)); }

}  // namespace wf
