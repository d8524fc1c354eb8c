// Without libFuzzer: runs the target once over every file named or found in the folders named,
// so the seed corpus and every past finding stay ordinary regression tests.
#include "fuzz_support.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv) {
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    QStringList paths;
    const QFileInfo info(QString::fromLocal8Bit(argv[i]));
    if (info.isDir()) {
      QDirIterator it(info.filePath(), QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) paths << it.next();
      paths.sort();
    } else if (info.isFile()) {
      paths << info.filePath();
    }
    for (const auto& path : paths) {
      QFile f(path);
      if (!f.open(QIODevice::ReadOnly)) continue;
      const QByteArray data = f.readAll();
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()));
      ++files;
    }
  }
  std::printf("replayed %d inputs\n", files);
  return files > 0 ? 0 : 1;
}
