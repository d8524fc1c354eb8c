// Evaluates the calculator's arithmetic: decimal numbers, binary "+" and "-", then "*", "/" and
// "%" (left to right), with unary "-" and "+" binding tightest. "%" is the remainder, never
// negative (-7 % 3 is 2); "/" is real division, so 1/0 is infinity and 0/0 not-a-number.
#pragma once

#include <QString>

#include <optional>

namespace wf {

class ArithmeticExpression {
 public:
  struct Result {
    std::optional<double> value;  // none when the text cannot be parsed
    QString error;                // why, when there is no value
  };

  static Result evaluate(const QString& expression);

  // The remainder of a by b, shifted into [0, |b|); NaN when b is 0.
  static double remainder(double a, double b);
};

}  // namespace wf
