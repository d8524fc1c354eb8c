// The calculator's parser module: muparser with only the calculator's grammar. A module of its
// own, loaded on the first "=", so that muparser and the OpenMP runtime it links are not
// loaded at start.
#include "support/calculator/arithmetic_expression.h"

#include <muParser.h>

namespace wf {
namespace {

double add(double a, double b) { return a + b; }
double subtract(double a, double b) { return a - b; }
double multiply(double a, double b) { return a * b; }
double divide(double a, double b) { return a / b; }
double negate(double a) { return -a; }
double keep(double a) { return a; }

// No functions, constants, variables, powers or logic operators, so nothing but the
// arithmetic below can ever evaluate.
class CalculatorParser : public mu::Parser {
 public:
  CalculatorParser() {
    ClearFun();
    ClearConst();
    ClearPostfixOprt();
    ClearInfixOprt();
    ClearOprt();
    EnableBuiltInOprt(false);
    DefineOprt("+", add, mu::prADD_SUB, mu::oaLEFT, true);
    DefineOprt("-", subtract, mu::prADD_SUB, mu::oaLEFT, true);
    DefineOprt("*", multiply, mu::prMUL_DIV, mu::oaLEFT, true);
    DefineOprt("/", divide, mu::prMUL_DIV, mu::oaLEFT, true);
    DefineOprt("%", ArithmeticExpression::remainder, mu::prMUL_DIV, mu::oaLEFT, true);
    DefineInfixOprt("-", negate);
    DefineInfixOprt("+", keep);
  }
};

bool isOperator(QChar c) { return QStringLiteral("+-*/%(").contains(c); }

// muparser takes one sign per operand; signs nest ("--5" is 5), so a run of signs in front of
// an operand folds into one.
QString foldSignRuns(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    const QChar c = text[i];
    const bool sign = c == '+' || c == '-';
    if (!sign || (!out.isEmpty() && !isOperator(out.back()))) {
      out.append(c);
      ++i;
      continue;
    }
    int minuses = 0;
    for (; i < text.size() && (text[i] == '+' || text[i] == '-'); ++i) {
      if (text[i] == '-') ++minuses;
    }
    out.append(minuses % 2 ? '-' : '+');
  }
  return out;
}

}  // namespace
}  // namespace wf

extern "C" __attribute__((visibility("default"))) void wf_evaluate_arithmetic(
    const QString& expression, wf::ArithmeticExpression::Result* result) {
  try {
    wf::CalculatorParser parser;
    parser.SetExpr(wf::foldSignRuns(expression).toStdString());
    *result = {parser.Eval(), {}};
  } catch (const mu::Parser::exception_type& e) {
    *result = {std::nullopt, QString::fromStdString(e.GetMsg())};
  }
}
