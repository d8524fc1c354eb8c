/*
 * Builds one subject of an exam, fills in activities for its questions, and converts it to and
 * from JSON. The constructor ties the parts together: the activity map is settled first, the
 * handler is built over it, then missing activities are added. Loading goes through the same
 * constructor and afterwards swaps in the stored handler. The reduced copy for saving drops the
 * questions but still shares the activity map with its source.
 */
#include "models/exam/exam_course.h"

#include "models/exam/exam_json.h"
#include "models/json_fields.h"

namespace wf {

// `questionActivities` has to stay declared before `questionAttemptHandler`: members are
// initialised in declaration order, and the handler is given the finished pointer.
ExamCourse::ExamCourse(Course course_, std::optional<CourseSession> course_session_, std::optional<int> exam_id_,
                       std::optional<int> id_, int num_of_questions_, ExamCourseExtras extras)
    : Model{std::move(extras.created_at)},
      id(id_),
      exam_id(exam_id_),
      course(std::move(course_)),
      course_session(std::move(course_session_)),
      questions(std::move(extras.questions)),
      topics(std::move(extras.topics)),
      questionActivities(extras.questionActivities ? std::move(extras.questionActivities)
                                                   : std::make_shared<QuestionActivityMap>()),
      questionAttemptHandler(questionActivities),
      num_of_questions(num_of_questions_) {
  // The handler has already counted the attempts by now; the activities added here are unanswered,
  // so its count still holds.
  initQuestionActivity();
}

ExamCoursePtr ExamCourse::make(Course course, std::optional<CourseSession> course_session, std::optional<int> exam_id,
                               std::optional<int> id, int num_of_questions, ExamCourseExtras extras) {
  return std::make_shared<ExamCourse>(std::move(course), std::move(course_session), exam_id, id, num_of_questions,
                                      std::move(extras));
}

ExamCoursePtr ExamCourse::required(int num_of_questions, Course course, std::optional<CourseSession> course_session) {
  return make(std::move(course), std::move(course_session), std::nullopt, std::nullopt, num_of_questions);
}

// The result points into `sessionPassages` or into this subject, so it must not be kept once
// either is replaced.
const CourseSession* ExamCourse::passageSession(const Question& question) const {
  if (sessionPassages)
    if (const CourseSession* library = sessionPassages->find(question.course_session_id)) return library;
  return course_session ? &*course_session : nullptr;
}

void ExamCourse::initQuestionActivity() {
  if (!questions) return;
  // Existing entries are left alone, so a repeated call loses no answers: with questions 4 and 7
  // and an entry for 4, only 7 is added.
  for (const Question& q : *questions)
    if (!questionActivities->contains(q.id))
      questionActivities->put(q.id, QuestionActivity::fresh(q.course_session_id));
}

ExamCoursePtr ExamCourse::cloneForSave() const {
  std::optional<CourseSession> session;
  if (course_session) session = course_session->cloneForSave();
  auto copy = make(course.cloneWithoutSessions(), std::move(session), exam_id, id, num_of_questions);
  copy->topics = topics;
  // As the map is shared, answers given after the clone still show in the copy until it is turned
  // into JSON.
  copy->questionActivities = questionActivities;  // same map; the copy's handler keeps its own empty one
  return copy;
}

Json ExamCourse::toJson() const {
  Json j = Json::object();
  j["created_at"] = orNull(created_at);
  j["id"] = orNull(id);
  j["exam_id"] = orNull(exam_id);
  j["course"] = course.toJson();
  j["course_session"] = recordOrNull(course_session);
  j["questions"] = recordListOrNull(questions);
  j["topics"] = topics ? Json(*topics) : Json(nullptr);
  j["isRandom"] = isRandom;
  j["questionActivities"] = activityMapToJson(*questionActivities);
  j["questionAttemptHandler"] = questionAttemptHandler.toJson();
  j["num_of_questions"] = num_of_questions;
  return j;
}

ExamCoursePtr ExamCourse::fromJson(const Json& json) {
  JsonReader r(json, "ExamCourse");
  ExamCourseExtras extras;
  extras.created_at = r.optString("created_at");
  extras.questions = r.optList<Question>("questions", &Question::fromJson);
  extras.topics = r.optList<int>("topics", &intElement);
  try {
    if (const Json* activities = r.optObject("questionActivities"))
      extras.questionActivities = std::make_shared<QuestionActivityMap>(activityMapFromJson(*activities));
  } catch (const JsonError& e) {
    throw JsonError(std::string("ExamCourse: ") + e.what());
  }
  // The lambda lets `course` be initialised straight from the reader while a failure is still
  // reported under its key; `fail` must not return, since no value follows it.
  Course course = [&] {
    try {
      return Course::fromJson(r.reqObject("course"));
    } catch (const std::exception& e) {
      r.fail("course", e.what());
    }
  }();
  // Construction also gives a fresh activity to any stored question that the stored map lacks.
  auto subject = make(std::move(course), optRecord<CourseSession>(r, "course_session"), r.optInt("exam_id"),
                      r.optInt("id"), r.reqInt("num_of_questions"), std::move(extras));
  subject->isRandom = r.reqBool("isRandom");
  try {
    subject->questionAttemptHandler = QuestionAttemptHandler::fromJson(r.reqObject("questionAttemptHandler"));
  } catch (const JsonError& e) {
    throw JsonError(std::string("ExamCourse: ") + e.what());
  }
  return subject;
}

}  // namespace wf
