// The candidate's stored answers in one subject or topic, with the percentages shown for them.
#pragma once

#include "util/core/json.h"

namespace wf {

struct UserPerformance {
  int numOfAttempts = 0;
  int numOfCorrectAttempts = 0;
  int numOfQuestions = 0;  // questions the subject or topic has in the bank

  UserPerformance(int numOfAttempts, int numOfCorrectAttempts, int numOfQuestions)
      : numOfAttempts(numOfAttempts), numOfCorrectAttempts(numOfCorrectAttempts), numOfQuestions(numOfQuestions) {}

  // Unrounded; screens cut them to whole numbers.
  double scorePercent() const;
  double failedAttemptPercent() const;

  bool operator==(const UserPerformance&) const = default;

  Json toJson() const;
  static UserPerformance fromJson(const Json& json);
};

}  // namespace wf
