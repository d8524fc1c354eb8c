// Shared set-up of the HTML view tests.
#pragma once

#include "support/html/html_cleaner.h"
#include "support/html/mathml_to_tex.h"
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

// The TeX of the first math element of an HTML text, cleaned as the view cleans it.
inline QString texOfFirstMath(const QString& html) {
  const auto doc = HtmlCleaner::purify(html);
  for (Node* n : doc->descendantElements())
    if (n->isElement("math")) return MathmlToTex::convert(*n);
  return QStringLiteral("<no math>");
}

}  // namespace wf::html::test
