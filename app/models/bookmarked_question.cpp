/*
 * Builds bookmark records from a shown question, from JSON or from a database row, and writes them
 * back as JSON. A row takes one step more than JSON: fromRow renames a key and then relies on
 * fromJson.
 */
#include "models/bookmarked_question.h"

#include "models/course.h"
#include "models/json_fields.h"

namespace wf {

// The id and creation time stay unset in a new bookmark.
BookmarkedQuestion BookmarkedQuestion::fromQuestion(const QString& contentType, const Course& course,
                                                    const CourseSession* session, const Question& question) {
  BookmarkedQuestion b;
  b.content_type = contentType;
  b.course_id = course.id;
  b.course_code = course.course_code;
  b.session = session ? session->session : QString();
  // Taken from the question and not from the session argument, so it is filled in even when
  // session is null.
  b.course_session_id = question.course_session_id;
  b.question_id = question.id;
  b.question_no = question.question_no;
  b.question = question.question;
  return b;
}

BookmarkedQuestion BookmarkedQuestion::fromJson(const Json& json) {
  JsonReader r(json, "BookmarkedQuestion");
  BookmarkedQuestion b;
  b.created_at = r.optString("created_at");
  b.id = r.optInt("id");
  b.course_id = r.reqInt("course_id");
  b.course_session_id = r.reqInt("course_session_id");
  b.course_code = r.reqString("course_code");
  b.session = r.optString("session");
  b.question_no = r.reqInt("question_no");
  b.question_id = r.reqInt("question_id");
  b.content_type = r.reqString("content_type");
  b.question = r.reqString("question");
  return b;
}

BookmarkedQuestion BookmarkedQuestion::fromRow(const Json& row) {
  Json copy = row;
  if (copy.is_object()) {
    auto it = copy.find("contentType");
    // The row's contentType wins over a content_type the row may also hold; without a contentType
    // the key is set to null. The work is done on a copy, so the caller's row stays as it was.
    copy["content_type"] = it != copy.end() ? *it : Json(nullptr);
  }
  return fromJson(copy);
}

Json BookmarkedQuestion::toJson() const {
  Json j = Json::object();
  j["created_at"] = orNull(created_at);
  j["id"] = orNull(id);
  j["course_id"] = course_id;
  j["course_session_id"] = course_session_id;
  j["course_code"] = course_code;
  j["session"] = orNull(session);
  j["question_no"] = question_no;
  j["question_id"] = question_id;
  j["content_type"] = content_type;
  j["question"] = question;
  return j;
}

}  // namespace wf
