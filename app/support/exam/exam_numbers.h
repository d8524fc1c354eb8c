// The number rules of scores: rounding to the nearest 0.05 and the text of a real number.
#pragma once

#include <QString>

namespace wf {

// x rounded to the nearest multiple of 0.05, halves away from zero. A value that is not
// finite cannot be rounded: throws std::domain_error.
double roundToDecimal(double x);

// The shortest decimal text that reads back as the same number, with ".0" for whole values
// ("67.5", "40.0", "110.85").
QString realText(double x);

}  // namespace wf
