#include "support/calculator/arithmetic_expression.h"

#include <muParser.h>

#include <cmath>

namespace wf {
namespace {

double add(double a, double b) { return a + b; }
double subtract(double a, double b) { return a - b; }
double multiply(double a, double b) { return a * b; }
double divide(double a, double b) { return a / b; }
double negate(double a) { return -a; }
double keep(double a) { return a; }

// muparser with only the calculator's grammar: no functions, constants, variables, powers or
// logic operators, so nothing but the arithmetic below can ever evaluate.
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

double ArithmeticExpression::remainder(double a, double b) {
  const double r = std::fmod(a, b);
  if (r == 0) return 0.0;  // never -0
  return r < 0 ? r + std::fabs(b) : r;
}

ArithmeticExpression::Result ArithmeticExpression::evaluate(const QString& expression) {
  try {
    CalculatorParser parser;
    parser.SetExpr(foldSignRuns(expression).toStdString());
    return {parser.Eval(), {}};
  } catch (const mu::Parser::exception_type& e) {
    return {std::nullopt, QString::fromStdString(e.GetMsg())};
  }
}

}  // namespace wf
