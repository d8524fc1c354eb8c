/*
 * Passes the expression to the function resolved from the parser module and returns the Result
 * that function fills in; a module that cannot be loaded gives an error without a value.
 */
#include "support/calculator/arithmetic_expression.h"

#include "util/core/app_module.h"

namespace wf {

ArithmeticExpression::Result ArithmeticExpression::evaluate(const QString& expression) {
  QString error;
  const auto evaluate = appModule<kParserModuleFile>().resolve<Evaluate>(kEvaluateSymbol, &error);
  if (!evaluate) return {std::nullopt, "the calculator's parser could not be loaded: " + error};
  Result result;
  evaluate(expression, &result);
  return result;
}

void ArithmeticExpression::setParserPath(const QString& path) { appModule<kParserModuleFile>().setPath(path); }

}  // namespace wf
