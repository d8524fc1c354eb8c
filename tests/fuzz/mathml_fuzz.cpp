// MathML to TeX: any fragment parsed as HTML, every math element converted.
#include "fuzz_support.h"

#include "support/html/rules/html_node.h"
#include "support/html/rules/mathml_to_tex.h"

namespace {
void convertAll(const wf::html::Node& node) {
  if (node.tag() == QLatin1String("math")) (void)wf::html::MathmlToTex::convert(node);
  for (const auto& child : node.children()) convertAll(*child);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  auto root = wf::html::parseFragment(html);
  if (root) convertAll(*root);
  return 0;
}
