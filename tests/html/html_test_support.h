// Shared set-up of the HTML view tests.
#pragma once

#include "support/html/rules/html_cleaner.h"
#include "support/html/rules/mathml_to_tex.h"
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

// The TeX of an HTML text's first math element, cleaned as the view cleans it; `none` when
// the text holds no math element.
inline QString texOfFirstMath(const QString& html, const QString& none = {}) {
  const auto doc = HtmlCleaner::purify(html);
  for (Node* n : doc->descendantElements())
    if (n->isElement("math")) return MathmlToTex::convert(*n);
  return none;
}

}  // namespace wf::html::test
