// Box layout of a math list, driven by the MATH table of the math font.
#pragma once

#include "texmath/box.h"
#include "texmath/math_list.h"

namespace texmath {

class MathFont;

Box layoutFormula(const MathList& list, const MathFont& font, qreal pixelSize, bool display);

}  // namespace texmath
