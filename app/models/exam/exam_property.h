// The display options of an examination, which follow from its mode.
#pragma once

#include "util/core/json.h"

#include <QString>

namespace wf {

struct ExamProperty {
  bool showAnswer = false;
  bool showExplanation = false;
  bool useTimer = false;
  bool higlightOptionSelection = false;

  static ExamProperty fromExamMode(const QString& mode);
  // "exam": timer only; "review": answer, explanation and highlight; any other mode
  // ("study", "practice", ...): answer and explanation.
  void setDisplayOptions(const QString& mode);

  bool operator==(const ExamProperty&) const = default;

  Json toJson() const;
  static ExamProperty fromJson(const Json& json);
};

}  // namespace wf
