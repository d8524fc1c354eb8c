// The answers of one topic within a subject result.
#pragma once

#include "models/exam/id_map_json.h"
#include "util/core/json.h"

#include <vector>

namespace wf {

struct Question;
struct QuestionActivity;

struct TopicResult {
  std::vector<int> correctQuestions;  // question ids, in question order
  std::vector<int> wrongQuestions;
  int numOfQuestions = 0;
  int totalTimeSpent = 0;  // whole seconds

  // An unanswered question with an activity is booked as wrong.
  void recordAttempt(const Question& question, const QuestionActivity& activity, bool correct);

  bool operator==(const TopicResult&) const = default;

  Json toJson() const;
  static TopicResult fromJson(const Json& json);
};

// Topic id -> result, in the order the topics first appear among the questions.
using TopicResultMap = IdMap<TopicResult>;

Json topicResultMapToJson(const TopicResultMap& map);
TopicResultMap topicResultMapFromJson(const Json& object);

}  // namespace wf
