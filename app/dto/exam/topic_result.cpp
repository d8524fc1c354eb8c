/*
 * Books the answers of a topic and converts them to JSON and back, singly or as a map by topic id.
 * recordAttempt derives numOfQuestions from the two id lists, whereas fromJson takes the number as
 * stored. The map functions leave the id keys to the shared id map helpers and pass each value to
 * toJson or fromJson.
 */
#include "dto/exam/topic_result.h"

#include "models/exam/exam_json.h"
#include "models/exam/question_activity.h"
#include "models/question.h"

namespace wf {

namespace {
std::vector<int> readIds(const JsonReader& r, const char* key) { return r.reqList<int>(key, &intElement); }
}  // namespace

// Call it once per question, as a repeated call adds the id and the time again. Three correct and
// two wrong ids make numOfQuestions 5.
void TopicResult::recordAttempt(const Question& question, const QuestionActivity& activity, bool correct) {
  (correct ? correctQuestions : wrongQuestions).push_back(question.id);
  numOfQuestions = int(correctQuestions.size() + wrongQuestions.size());
  totalTimeSpent += activity.time_spent;
}

Json TopicResult::toJson() const {
  Json j = Json::object();
  j["correctQuestions"] = correctQuestions;
  j["wrongQuestions"] = wrongQuestions;
  j["numOfQuestions"] = numOfQuestions;
  j["totalTimeSpent"] = totalTimeSpent;
  return j;
}

TopicResult TopicResult::fromJson(const Json& json) {
  JsonReader r(json, "TopicResult");
  TopicResult t;
  t.correctQuestions = readIds(r, "correctQuestions");
  t.wrongQuestions = readIds(r, "wrongQuestions");
  t.numOfQuestions = r.reqInt("numOfQuestions");
  t.totalTimeSpent = r.reqInt("totalTimeSpent");
  return t;
}

Json topicResultMapToJson(const TopicResultMap& map) {
  return idMapToJson(map, [](const TopicResult& t) { return t.toJson(); });
}

TopicResultMap topicResultMapFromJson(const Json& object) {
  return idMapFromJson<TopicResult>(object, "topic_results", &TopicResult::fromJson);
}

}  // namespace wf
