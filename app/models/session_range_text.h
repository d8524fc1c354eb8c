// Passages and instructions share one JSON form; only the key of their text differs.
#pragma once

#include "models/json_fields.h"

namespace wf::detail {

// Reads and writes records that share a number range and differ in the member and the key of their
// text. The member is a template argument and the key a run-time one; both must be the same in the
// two calls for a record to read back.
template <class T, QString T::*Text>
T readRangeText(const Json& json, const char* what, const char* textKey) {
  JsonReader r(json, what);
  T t;
  t.created_at = r.optString("created_at");
  t.id = r.optInt("id");
  t.from_ = r.reqInt("from_");
  t.to_ = r.reqInt("to_");
  t.*Text = r.reqString(textKey);
  t.course_id = r.reqInt("course_id");
  t.course_session_id = r.reqInt("course_session_id");
  return t;
}

template <class T, QString T::*Text>
Json writeRangeText(const T& t, const char* textKey) {
  Json j = Json::object();
  j["created_at"] = orNull(t.created_at);
  j["id"] = orNull(t.id);
  j["from_"] = t.from_;
  j["to_"] = t.to_;
  j[textKey] = t.*Text;
  j["course_id"] = t.course_id;
  j["course_session_id"] = t.course_session_id;
  return j;
}

}  // namespace wf::detail
