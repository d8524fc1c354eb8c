// The text of a real number: the shortest digits that read back as the same double, in fixed
// notation from 1e-6 up to below 1e21 and in exponent form outside ("1e+21", "1.5e-7"); whole
// numbers end in ".0". Infinity and not-a-number are "Infinity", "-Infinity" and "NaN".
#pragma once

#include <QString>

namespace wf {

class NumberText {
 public:
  static QString of(double value);
  // As of(), with a trailing ".0" dropped: 5.0 gives "5", 2.5 stays "2.5".
  static QString withoutPointZero(double value);
};

}  // namespace wf
