// What the typesetter's TeX reader accepts, without a font or a layout.
#pragma once

#include <QString>

namespace texmath {

// Whether the TeX text parses: every command known, every argument there.
bool parses(const QString& tex);

// How many levels of groups a formula may nest; a deeper one is refused with nestedTooDeeply().
// Formulas from documents nest a few dozen levels at most.
inline constexpr int kMaxNesting = 100;
QString nestedTooDeeply();

// The space, in mu, that the typesetter puts before and after a TeX text of one atom standing
// between two letters outside scripts ("=" 5 and 5, "," 0 and 3); 0 and 0 for anything else.
struct SpaceAround {
  int before = 0, after = 0;
};
SpaceAround spaceBetweenLetters(const QString& tex);

// The size command (\small, \large ...) nearest to `factor` times the formula's size; "" when
// that is the formula's own size.
QString sizeCommand(qreal factor);

}  // namespace texmath
