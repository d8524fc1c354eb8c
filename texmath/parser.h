// TeX parser: formula text to math list. Errors come back as values.
#pragma once

#include "texmath/math_list.h"

#include <QString>

namespace texmath {

struct ParseResult {
  MathList list;
  QString error;  // empty when the formula parsed
};

ParseResult parseTex(const QString& tex);

}  // namespace texmath
