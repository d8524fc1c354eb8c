// Lays a cleaned HTML tree out as rich-text documents: one for each run of flowing text and
// one for each table (tables get a fixed-width box of their own that scrolls sideways).
#pragma once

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
  QColor linkColour = QColor(0x19, 0x76, 0xD2);
};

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
};

}  // namespace wf::html
