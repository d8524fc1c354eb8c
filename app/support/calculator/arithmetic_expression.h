// Evaluates the calculator's arithmetic: decimal numbers, binary "+" and "-", then "*", "/" and
// "%" (left to right), with unary "-" and "+" binding tightest. "%" is the remainder, never
// negative (-7 % 3 is 2); "/" is real division, so 1/0 is infinity and 0/0 not-a-number.
//
// The parser is the module arithmetic_parser.so beside app.so, loaded on the first evaluation.
#pragma once

#include <QString>

#include <cmath>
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
  static double remainder(double a, double b) {
    const double r = std::fmod(a, b);
    if (r == 0) return 0.0;  // never -0
    return r < 0 ? r + std::fabs(b) : r;
  }

  // Another parser module (tests); empty restores the one beside app.so.
  static void setParserPath(const QString& path);

  // The module's one function (C linkage, so the result comes back through the pointer).
  using Evaluate = void (*)(const QString& expression, Result* result);
  static constexpr char kEvaluateSymbol[] = "wf_evaluate_arithmetic";
  static constexpr char kParserModuleFile[] = "arithmetic_parser.so";
};

}  // namespace wf
