// make_large_bank <folder>: writes the plain sources of the large benchmark bank (layout of
// content/) into the folder; pack them with content_packer.
#include "large_bank.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_large_bank <folder>\n");
    return 2;
  }
  try {
    const auto stats = wf::bench::writeLargeBank(QString::fromLocal8Bit(argv[1]));
    std::printf("%lld files, %.1f MB\n", stats.files, double(stats.bytes) / 1e6);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_large_bank: %s\n", e.what());
    return 1;
  }
  return 0;
}
