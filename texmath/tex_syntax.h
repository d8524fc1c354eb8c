// What the typesetter's TeX reader accepts, without a font or a layout.
#pragma once

#include <QString>

namespace texmath {

// Whether the TeX text parses: every command known, every argument there.
bool parses(const QString& tex);

}  // namespace texmath
