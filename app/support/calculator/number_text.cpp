/*
 * Builds the text of a double from its shortest scientific digits, then places the decimal point
 * by the size of the number.
 */
#include "support/calculator/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace wf {

QString NumberText::of(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");

  // Shortest round-trip digits, read off the scientific form "d.ddde±x".
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  const std::string sci(buf, res.ptr);
  const auto e = sci.find('e');
  std::string digits = sci.substr(0, e);
  if (digits.size() > 1) digits.erase(1, 1);  // the point
  const int k = int(digits.size());
  // 123.45 is "1.2345e+02": digits "12345", k = 5, n = 3, so the point goes after the third digit.
  const int n = std::atoi(sci.c_str() + e + 1) + 1;  // value = 0.digits * 10^n

  std::string text;
  // A whole number is padded with zeros: 1500 has digits "15" and n = 4, giving "1500.0".
  if (k <= n && n <= 21) {
    text = digits + std::string(size_t(n - k), '0') + ".0";
  } else if (0 < n && n <= 21) {
    text = digits.substr(0, size_t(n)) + "." + digits.substr(size_t(n));
  } else if (-6 < n && n <= 0) {
    // 0.05 has digits "5" and n = -1, giving "0.05".
    text = "0." + std::string(size_t(-n), '0') + digits;
  } else {
    const int x = n - 1;
    text = digits.substr(0, 1) + (k > 1 ? "." + digits.substr(1) : "") + "e" + (x < 0 ? "-" : "+") +
           std::to_string(std::abs(x));
  }
  // The digits came from the absolute value, so the sign is added here; signbit also catches -0.0,
  // which a comparison with 0 would miss.
  if (std::signbit(value)) text.insert(0, "-");
  return QString::fromStdString(text);
}

QString NumberText::withoutPointZero(double value) {
  QString text = of(value);
  if (text.endsWith(QStringLiteral(".0"))) text.chop(2);
  return text;
}

}  // namespace wf
