// The calculator's evaluation: any text as an expression, and as a sequence of key presses.
#include "fuzz_support.h"

#include "support/calculator/arithmetic_expression.h"
#include "support/calculator/calculator_state.h"
#include "support/calculator/number_text.h"

#include <QStringList>

// Evaluates the input as one UTF-8 text, then plays its bytes as key presses on a fresh
// calculator; the results are dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 512) return 0;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  (void)wf::ArithmeticExpression::evaluate(text);
  static const QStringList keys{"AC", "<", "%", "/", "7", "8", "9", "x", "4", "5",
                                "6",  "-", "1", "2", "3", "+", "0", ".", "=", ""};
  wf::CalculatorState state;
  // Each byte picks one of 20 keys: 27 % 20 = 7 presses "x", 19 the empty key.
  for (size_t i = 0; i < size; ++i) state.onButtonClick(keys[data[i] % keys.size()]);
  (void)state.expression();
  return 0;
}
