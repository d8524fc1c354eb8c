#include "support/performance/user_performance.h"

namespace wf {

double UserPerformance::scorePercent() const {
  // Once the correct answers reach the bank's count (answers repeated over time), the share of
  // the answers given is the meaningful figure.
  double divisor = 1;
  if (numOfQuestions >= 1) divisor = numOfQuestions > numOfCorrectAttempts ? numOfQuestions : numOfAttempts;
  return numOfCorrectAttempts / divisor * 100.0;
}

double UserPerformance::failedAttemptPercent() const {
  const double divisor = numOfAttempts < 1 ? 1 : numOfAttempts;
  return (numOfAttempts - numOfCorrectAttempts) / divisor * 100.0;
}

Json UserPerformance::toJson() const {
  Json j = Json::object();
  j["numOfAttempts"] = numOfAttempts;
  j["numOfCorrectAttempts"] = numOfCorrectAttempts;
  j["numOfQuestions"] = numOfQuestions;
  return j;
}

UserPerformance UserPerformance::fromJson(const Json& json) {
  JsonReader r(json, "UserPerformance");
  return UserPerformance(r.reqInt("numOfAttempts"), r.reqInt("numOfCorrectAttempts"), r.reqInt("numOfQuestions"));
}

}  // namespace wf
