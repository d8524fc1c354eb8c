// The answers of one subject: works on the subject's own activity map (shared, not copied),
// so an answer recorded here is seen by the subject and by its result.
#pragma once

#include "models/exam/question_activity.h"
#include "models/question.h"
#include "util/core/json.h"

namespace wf {

class QuestionAttemptHandler {
 public:
  QuestionAttemptHandler();  // over a new empty map
  explicit QuestionAttemptHandler(SharedActivityMap activities);

  const SharedActivityMap& questionActivities() const { return activities_; }
  int attemptCount() const { return attemptCount_; }

  const QuestionActivity* getActivity(const Question& question) const;
  // The question must have an activity; throws std::logic_error otherwise.
  void setAttempt(const Question& question, const QString& option);
  // Adds a visited activity when the question has none; an existing one is left as it is.
  void setVisited(const Question& question);
  bool isAttempted(const Question& question) const;
  bool isCorrect(const Question& question) const;
  // The question must have an activity; throws std::logic_error otherwise.
  void updateTimeSpent(const Question& question, int seconds);

  Json toJson() const;
  // The stored count is kept as written until the next recount.
  static QuestionAttemptHandler fromJson(const Json& json);

 private:
  QuestionActivity& requireActivity(const Question& question, const char* operation);
  void updateAttemptCount();

  SharedActivityMap activities_;
  int attemptCount_ = 0;
};

}  // namespace wf
