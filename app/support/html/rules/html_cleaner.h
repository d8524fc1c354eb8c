// The clean-up every HTML text goes through before it is shown: inline styling and fixed widths
// are dropped from the source text, then paragraphs in table cells, empty blocks and MathML
// style wrappers are dealt with on the parsed tree.
#pragma once

#include "support/html/rules/html_node.h"

#include <QString>
#include <memory>

namespace wf::html {

class HtmlCleaner {
 public:
  // The whole clean-up: the attribute patterns on the text, then the tree steps.
  static std::unique_ptr<Node> purify(const QString& html);
  // Deletes double-quoted style, class and width attributes (with the white space before them);
  // widths inside math elements stay.
  static QString removeStyleAndClassAttributes(const QString& html);
  // Parses the text and applies the tree steps, in order.
  static std::unique_ptr<Node> removePTags(const QString& html);
};

}  // namespace wf::html
