/*
 * Derives the display switches of an exam from its mode text and stores them as four separate
 * flags. Reading takes the flags as saved and does not work them out again from a mode.
 */
#include "models/exam/exam_property.h"

namespace wf {

ExamProperty ExamProperty::fromExamMode(const QString& mode) {
  ExamProperty p;
  p.setDisplayOptions(mode);
  return p;
}

// The match is exact and case-sensitive, and whatever is not "exam" shows answers, even an empty
// mode. "study" gives answer and explanation on, timer and highlight off.
void ExamProperty::setDisplayOptions(const QString& mode) {
  const bool exam = mode == QLatin1String("exam");
  showAnswer = !exam;
  showExplanation = !exam;
  useTimer = exam;
  higlightOptionSelection = mode == QLatin1String("review");
}

Json ExamProperty::toJson() const {
  Json j = Json::object();
  j["showAnswer"] = showAnswer;
  j["showExplanation"] = showExplanation;
  j["useTimer"] = useTimer;
  j["higlightOptionSelection"] = higlightOptionSelection;
  return j;
}

ExamProperty ExamProperty::fromJson(const Json& json) {
  JsonReader r(json, "ExamProperty");
  ExamProperty p;
  p.showAnswer = r.reqBool("showAnswer");
  p.showExplanation = r.reqBool("showExplanation");
  p.useTimer = r.reqBool("useTimer");
  p.higlightOptionSelection = r.reqBool("higlightOptionSelection");
  return p;
}

}  // namespace wf
