// Shared set-up of the HTML view tests.
#pragma once

#include "texmath/texmath.h"
#include "util/core/asset_bundle.h"

#include <QFile>
#include <QString>

namespace wf::html::test {

inline QString mathFontPath() {
  const QString staged = AssetBundle::filePath(QStringLiteral("assets/fonts/latinmodern-math.otf"));
  if (!staged.isEmpty() && QFile::exists(staged)) return staged;
  return QStringLiteral("/usr/share/texmf/fonts/opentype/public/lm-math/latinmodern-math.otf");
}

inline bool loadMathFont() { return texmath::setMathFont(mathFontPath()); }

}  // namespace wf::html::test
