/*
 * Records and checks a subject's answers in an activity map that it shares with its owner, and
 * keeps a cached count of the answered questions. Setting an answer recounts the whole map;
 * changes made to the map from outside do not reach the count until then. Answers and time can be
 * recorded only for questions that already have an activity.
 */
#include "models/exam/question_attempt_handler.h"

#include <stdexcept>
#include <string>

namespace wf {

QuestionAttemptHandler::QuestionAttemptHandler() : QuestionAttemptHandler(std::make_shared<QuestionActivityMap>()) {}

// A null pointer is replaced by a new empty map, so the other methods use `activities_` without a
// check.
QuestionAttemptHandler::QuestionAttemptHandler(SharedActivityMap activities)
    : activities_(activities ? std::move(activities) : std::make_shared<QuestionActivityMap>()) {
  updateAttemptCount();
}

const QuestionActivity* QuestionAttemptHandler::getActivity(const Question& question) const {
  return activities_->find(question.id);
}

QuestionActivity& QuestionAttemptHandler::requireActivity(const Question& question, const char* operation) {
  QuestionActivity* activity = activities_->find(question.id);
  if (!activity)
    throw std::logic_error(std::string(operation) + ": question " + std::to_string(question.id) + " has no activity");
  return *activity;
}

// Recounting instead of adding one keeps a changed answer from counting twice: going from one
// option to another leaves the count at 1.
void QuestionAttemptHandler::setAttempt(const Question& question, const QString& option) {
  requireActivity(question, "setAttempt").attempt = option;
  setVisited(question);
  updateAttemptCount();
}

void QuestionAttemptHandler::setVisited(const Question& question) {
  if (activities_->contains(question.id)) return;
  activities_->put(question.id, QuestionActivity::fresh(question.course_session_id, true));
}

bool QuestionAttemptHandler::isAttempted(const Question& question) const {
  const QuestionActivity* activity = getActivity(question);
  return activity && activity->attempt.has_value();
}

// A question without an activity or without an attempt counts as not correct; otherwise the texts
// must be equal.
bool QuestionAttemptHandler::isCorrect(const Question& question) const {
  const QuestionActivity* activity = getActivity(question);
  return activity && activity->attempt && *activity->attempt == question.answer;
}

// `seconds` is added to the total, not stored over it: calls with 30 and then 15 give 45.
void QuestionAttemptHandler::updateTimeSpent(const Question& question, int seconds) {
  requireActivity(question, "updateTimeSpent").time_spent += seconds;
}

void QuestionAttemptHandler::updateAttemptCount() {
  int count = 0;
  for (const auto& [id, activity] : *activities_)
    if (activity.attempt) ++count;
  attemptCount_ = count;
}

Json QuestionAttemptHandler::toJson() const {
  Json j = Json::object();
  j["questionActivities"] = activityMapToJson(*activities_);
  j["attemptCount"] = attemptCount_;
  return j;
}

QuestionAttemptHandler QuestionAttemptHandler::fromJson(const Json& json) {
  JsonReader r(json, "QuestionAttemptHandler");
  QuestionAttemptHandler h(
      std::make_shared<QuestionActivityMap>(activityMapFromJson(r.reqObject("questionActivities"))));
  // Overrides the count the constructor has just made: a stored 3 over two answered activities
  // reads as 3 until the next `setAttempt`.
  h.attemptCount_ = r.reqInt("attemptCount");
  return h;
}

}  // namespace wf
