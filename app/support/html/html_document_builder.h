// Lays a cleaned HTML tree out as rich-text documents: one for each run of flowing text and
// one for each table (tables get a box of their own that scrolls sideways).
#pragma once

#include "components/fixed_colours.h"
#include "support/html/html_style.h"
#include "support/html/rules/html_node.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QTextFormat>
#include <functional>
#include <memory>
#include <vector>

class QTextDocument;

namespace wf::html {

// From an image's "src" and "alt" to the path of a packaged asset.
using ImageResolver = std::function<QString(const QString& src, const QString& alt)>;

// Marks the empty blocks a document needs around a table: they take no room and no text.
constexpr int kSpacerBlockProperty = QTextFormat::UserProperty + 2;

struct RenderOptions {
  ImageResolver imageResolver;  // none: the source is the asset path
  QColor textColour = Qt::black;
  QColor linkColour = fixed::blue700();
};

struct PreparedMath;

struct HtmlSegment {
  enum class Kind { Flow, Table };
  Kind kind = Kind::Flow;
  std::unique_ptr<QTextDocument> document;
  QHash<QString, int> anchors;  // element id -> position in the document
};

class HtmlDocumentBuilder {
 public:
  static std::vector<HtmlSegment> build(const Node& root, const RenderOptions& options,
                                        const StyleTable& style = defaultStyle());
  // Loads the maths font now, once a run and on any thread, so that the first formula built
  // does not wait for it.
  static void prepareMathFont();

  // The same documents built a part at a time, for a long text that shows while the rest is
  // built: each step lays out the next child of the root. When the children run out, `more`
  // (if given) may append others to the root and say so. The root must outlive the steps.
  class Steps {
   public:
    Steps(const Node& root, RenderOptions options, std::function<bool()> more = {}, StyleTable style = defaultStyle());
    ~Steps();
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;
    bool done() const;
    void step();
    // Typesets one formula of the child the next step lays out, at the text's size, with the
    // fonts its placement needs (the first of a size is loaded then): a part of that step
    // done ahead, in a time of its own. False when none is left to do.
    bool prepare();
    // The documents finished so far. The flow being built is finished too where nothing of it
    // is left open (between two blocks): the documents laid out one under the other then look
    // as the one document would.
    std::vector<HtmlSegment> take();

   private:
    class Walker;
    const Node& root_;
    std::size_t next_ = 0;
    std::function<bool()> more_;
    bool ended_ = false;
    RenderOptions options_;
    StyleTable style_;
    std::vector<HtmlSegment> built_;
    std::unique_ptr<Walker> walker_;
    std::unique_ptr<QHash<const Node*, PreparedMath>> prepared_;
    std::size_t preparing_ = std::size_t(-1);  // the child whose formulas are being prepared
    std::vector<const Node*> toPrepare_;       // what of it is left to look through
  };
};

}  // namespace wf::html
