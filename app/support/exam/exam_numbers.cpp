/*
 * Rounds scores in steps of 1/20 and writes real numbers so that they still read as reals.
 */
#include "support/exam/exam_numbers.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace wf {

double roundToDecimal(double x) {
  if (!std::isfinite(x)) throw std::domain_error("roundToDecimal: the value is not finite");
  // 67.52 * 20 = 1350.4, rounded to 1350, gives 67.5.
  return std::round(x * 20.0) / 20.0;  // std::round takes halves away from zero
}

QString realText(double x) {
  QString text = QString::number(x, 'g', QLocale::FloatingPointShortest);
  // Without the finite check, infinity would become "inf.0".
  if (std::isfinite(x) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
    text += QStringLiteral(".0");
  return text;
}

}  // namespace wf
