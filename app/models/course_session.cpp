#include "models/course_session.h"

#include "models/course.h"
#include "models/json_fields.h"

namespace wf {

// These defaulted members need the full Course type, which course.h supplies here. The session
// header can only declare Course, because course.h itself includes that header for its list of
// sessions.
CourseSession::CourseSession() = default;
CourseSession::CourseSession(const CourseSession&) = default;
CourseSession::CourseSession(CourseSession&&) noexcept = default;
CourseSession& CourseSession::operator=(const CourseSession&) = default;
CourseSession& CourseSession::operator=(CourseSession&&) noexcept = default;
CourseSession::~CourseSession() = default;

// The id and course_id keep their default of 0, so isRandom, which compares the session text, is
// the way to recognise it.
CourseSession CourseSession::dummyCourseSession() {
  CourseSession s;
  s.session = kRandom;
  s.questions_count = 100;
  return s;
}

// The creation time and questions_count are not copied either, so the count in the copy is 0
// whatever it was here.
CourseSession CourseSession::cloneForSave() const {
  CourseSession s;
  s.id = id;
  s.course_id = course_id;
  s.session = session;
  s.general_instructions = general_instructions;
  s.file_path = file_path;
  s.file_version = file_version;
  s.video_link = video_link;
  return s;
}

CourseSession CourseSession::fromJson(const Json& json) {
  JsonReader r(json, "CourseSession");
  CourseSession s;
  s.created_at = r.optString("created_at");
  s.id = r.reqInt("id");
  s.course_id = r.reqInt("course_id");
  s.session = r.reqString("session");
  s.general_instructions = r.optString("general_instructions");
  s.file_version = r.optInt("file_version");
  s.file_path = r.optString("file_path");
  s.video_link = r.optString("video_link");
  s.questions_count = r.intOr("questions_count", 0);
  s.course = optNested<Course>(r, "course");
  s.questions = r.optList<Question>("questions", &Question::fromJson);
  s.instructions = r.optList<Instruction>("instructions", &Instruction::fromJson);
  s.passages = r.optList<Passage>("passages", &Passage::fromJson);
  return s;
}

Json CourseSession::toJson() const {
  Json j = Json::object();
  j["created_at"] = orNull(created_at);
  j["id"] = id;
  j["course_id"] = course_id;
  j["session"] = session;
  j["general_instructions"] = orNull(general_instructions);
  j["file_version"] = orNull(file_version);
  j["file_path"] = orNull(file_path);
  j["video_link"] = orNull(video_link);
  j["questions_count"] = questions_count;
  j["course"] = recordOrNull(course);
  j["questions"] = recordListOrNull(questions);
  j["instructions"] = recordListOrNull(instructions);
  j["passages"] = recordListOrNull(passages);
  return j;
}

}  // namespace wf
