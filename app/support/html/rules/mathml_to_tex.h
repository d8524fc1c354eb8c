// Turns a MathML tree into one TeX text for the typesetter. Only element children take part;
// elements outside the known set, or with the wrong number of children, give nothing. A tree
// nested deeper than the typesetter reads is refused as the typesetter refuses such TeX.
#pragma once

#include "support/html/rules/html_node.h"

#include <QString>

namespace wf::html {

class MathmlToTex {
 public:
  // The TeX of a whole "math" element (or any MathML element); "" for a refused tree, with the
  // typesetter's words for the refusal in `refusal` where given.
  static QString convert(const Node& node, QString* refusal = nullptr);
  // `tex` extended by the node's TeX; `tex` alone for a refused tree.
  static QString parseMathRecursive(const Node& node, const QString& tex);
};

}  // namespace wf::html
