// The HTML cleaner and the building of the display's documents.
#include "fuzz_support.h"

#include "support/html/html_document_builder.h"
#include "support/html/rules/html_cleaner.h"

#include "texmath/texmath.h"

#include <QTextDocument>
#include <filesystem>

// Reads the input as UTF-8 HTML, cleans it, builds documents from the cleaned tree and lays each
// one out at a fixed width. The application and the math font are set up on the first call and
// kept for later inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    wf::fuzz::ensureGuiApplication();
    const char* font = "/usr/share/texmf/fonts/opentype/public/lm-math/latinmodern-math.otf";
    texmath::setMathFont(QString::fromUtf8(font));
    return true;
  }();
  (void)ready;
  const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  auto root = wf::html::HtmlCleaner::purify(html);
  if (!root) return 0;
  wf::html::RenderOptions options;
  options.imageResolver = [](const QString& src, const QString&) { return src; };
  auto segments = wf::html::HtmlDocumentBuilder::build(*root, options);
  for (auto& segment : segments) {
    // Setting a width and asking for the size makes QTextDocument lay itself out, so layout runs
    // too and not only the building.
    segment.document->setTextWidth(700);
    (void)segment.document->size();
  }
  return 0;
}
