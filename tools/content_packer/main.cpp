// content_packer: packs a folder of plain content sources into the encrypted asset layout
// (the rule is in content_packer.h and tools/README.md).
//   content_packer --key <16 chars> --iv <16 chars> [--prune] <source folder> <output folder>
// --prune removes output files that no source produces (the build's own output folder only).
// The key and IV are never printed.
#include "content_packer.h"

#include <QCoreApplication>
#include <QStringList>

#include <iostream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  QByteArray key, iv;
  QStringList folders;
  bool prune = false;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == "--prune") {
      prune = true;
    } else if ((args[i] == "--key" || args[i] == "--iv") && i + 1 < args.size()) {
      (args[i] == "--key" ? key : iv) = args[i + 1].toUtf8();
      ++i;
    } else {
      folders << args[i];
    }
  }
  if (folders.size() != 2 || key.isEmpty() || iv.isEmpty()) {
    std::cerr << "usage: content_packer --key <16 chars> --iv <16 chars> [--prune] <source folder> <output folder>\n";
    return 2;
  }
  try {
    const auto result = wf::pack::packTree(folders[0], folders[1], key, iv, prune);
    std::cout << "content_packer: " << result.encrypted.size() << " encrypted, " << result.copied.size() << " copied, "
              << result.removed.size() << " stale removed\n";
  } catch (const std::exception& e) {
    std::cerr << "content_packer: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
