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

  // The whole clean-up of a long text a piece at a time: each piece is a run of top-level
  // elements that parses alone as it does within the text, so the pieces' nodes one after
  // another are those purify gives. Past what the scan cannot be sure of (raw text, a tag left
  // open or closed out of order, a doctype) the rest is one piece.
  class InPieces {
   public:
    explicit InPieces(const QString& html, qsizetype pieceLength = 4096);
    bool done() const { return from_ >= text_.size(); }
    // Cleans the next piece and appends its nodes to `root`'s children.
    void appendNextTo(Node& root);

   private:
    QString text_;  // the attribute patterns already applied
    qsizetype pieceLength_;
    qsizetype from_ = 0;  // where the next piece begins
  };
};

}  // namespace wf::html
