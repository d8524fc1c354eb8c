/*
 * Edits one expression string key by key and, on "=", replaces it with the text of its value, so
 * the next key continues from the result: "2+3" becomes "5".
 */
#include "support/calculator/calculator_state.h"

#include "support/calculator/arithmetic_expression.h"
#include "support/calculator/number_text.h"
#include "util/core/log.h"

namespace wf {

void CalculatorState::onButtonClick(const QString& label) {
  if (label == QStringLiteral("AC")) {
    expression_.clear();
  } else if (label == QStringLiteral("<")) {
    if (!expression_.isEmpty()) expression_.chop(1);
  } else if (label == QStringLiteral("=")) {
    calculate();
  } else {
    expression_.append(label);  // unchecked: the display shows what was typed
  }
}

void CalculatorState::calculate() {
  if (expression_.isEmpty()) return;
  QString text = expression_;
  // The parser knows "*" but not "x". The copy is changed, so a failed expression keeps its "x".
  text.replace('x', '*');
  const auto result = ArithmeticExpression::evaluate(text);
  if (!result.value) {
    log(QStringLiteral("Calculator Error: ") + result.error);
    return;
  }
  expression_ = NumberText::withoutPointZero(*result.value);
}

}  // namespace wf
