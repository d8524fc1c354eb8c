#include "support/calculator/arithmetic_expression.h"

#include "library_on_first_use.h"

namespace wf {
namespace {

LibraryOnFirstUse& parserLibrary() {
  // Beside the library that holds this code: app.so, or a test program.
  static LibraryOnFirstUse library(reinterpret_cast<const void*>(&ArithmeticExpression::evaluate),
                                   QString::fromLatin1(ArithmeticExpression::kParserModuleFile));
  return library;
}

}  // namespace

ArithmeticExpression::Result ArithmeticExpression::evaluate(const QString& expression) {
  QString error;
  const auto evaluate = parserLibrary().resolve<Evaluate>(kEvaluateSymbol, &error);
  if (!evaluate) return {std::nullopt, "the calculator's parser could not be loaded: " + error};
  Result result;
  evaluate(expression, &result);
  return result;
}

void ArithmeticExpression::setParserPath(const QString& path) { parserLibrary().setPath(path); }

}  // namespace wf
