/*
 * Converts a question between its record and JSON, and collects the passage and instruction texts
 * that apply to it. The question holds no such texts itself: they come from the lists of the
 * session the caller passes in. fromJson and toJson use the same set of keys, so a field added to
 * one belongs in the other too.
 */
#include "models/question.h"

#include "models/course_session.h"
#include "models/json_fields.h"

namespace wf {
namespace {

// The loop goes on after a match, so overlapping ranges give several texts: two covering entries
// "A" and "B" give "A<br>B<br>". A session without the list gives the same "" as one where nothing
// matches.
template <class T>
QString coveringTexts(const std::optional<std::vector<T>>& entries, int questionNo) {
  QString out;
  if (!entries) return out;
  for (const T& entry : *entries)
    if (entry.covers(questionNo)) out += entry.text() + QStringLiteral("<br>");
  return out;
}

}  // namespace

QString Question::getPassage(const CourseSession* session) const {
  return session ? coveringTexts(session->passages, question_no) : QString();
}

QString Question::getInstruction(const CourseSession* session) const {
  return session ? coveringTexts(session->instructions, question_no) : QString();
}

Question Question::fromJson(const Json& json) {
  JsonReader r(json, "Question");
  Question q;
  q.created_at = r.optString("created_at");
  q.id = r.reqInt("id");
  q.course_session_id = r.reqInt("course_session_id");
  q.topic_id = r.optInt("topic_id");
  q.question = r.reqString("question");
  q.question_no = r.reqInt("question_no");
  q.option_a = r.reqString("option_a");
  q.option_b = r.reqString("option_b");
  q.option_c = r.reqString("option_c");
  q.option_d = r.reqString("option_d");
  q.option_e = r.optString("option_e");
  q.answer = r.reqString("answer");
  q.answer_meta = r.optString("answer_meta");
  q.video_link = r.optString("video_link");
  return q;
}

Json Question::toJson() const {
  Json j = Json::object();
  j["created_at"] = orNull(created_at);
  j["id"] = id;
  j["course_session_id"] = course_session_id;
  j["topic_id"] = orNull(topic_id);
  j["question"] = question;
  j["question_no"] = question_no;
  j["option_a"] = option_a;
  j["option_b"] = option_b;
  j["option_c"] = option_c;
  j["option_d"] = option_d;
  j["option_e"] = orNull(option_e);
  j["answer"] = answer;
  j["answer_meta"] = orNull(answer_meta);
  j["video_link"] = orNull(video_link);
  return j;
}

}  // namespace wf
