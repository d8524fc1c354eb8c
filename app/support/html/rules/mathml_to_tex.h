// Turns a MathML tree into one TeX text for the typesetter. Only element children take part;
// elements outside the known set, or with the wrong number of children, give nothing.
#pragma once

#include "support/html/rules/html_node.h"

#include <QString>

namespace wf::html {

class MathmlToTex {
 public:
  // The TeX of a whole "math" element (or any MathML element).
  static QString convert(const Node& node);
  // `tex` extended by the node's TeX.
  static QString parseMathRecursive(const Node& node, const QString& tex);
};

}  // namespace wf::html
