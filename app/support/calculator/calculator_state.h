// What the calculator holds: the expression text, built key by key. "=" replaces it by its value;
// an expression that cannot be evaluated stays as typed and only logs "Calculator Error: ...".
#pragma once

#include <QString>

namespace wf {

class CalculatorState {
 public:
  QString expression() const { return expression_; }

  // "AC" clears, "<" drops the last character, "=" evaluates; any other label is appended as is.
  void onButtonClick(const QString& label);

 private:
  void calculate();
  QString expression_;
};

}  // namespace wf
