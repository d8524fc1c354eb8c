// The packaged asset folder: AssetManifest.json (every file, sorted) and assets/... beside it.
// Paths are relative to the folder and begin with "assets/". Thread-safe for reading.
#pragma once

#include "util/core/whole_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace wf {

class AssetBundle {
 public:
  // The folder; defaults to WF_ASSETS_DIR, else the engine's asset folder given at start.
  static void setRoot(const QString& folder);
  static QString root();

  // No asset is larger; a file beyond it (or one that is not a regular file) is not read.
  static constexpr qint64 kMaxFileBytes = qint64(64) * 1024 * 1024;

  static bool exists(const QString& path);
  // The asset's bytes, or why they were not read (readWholeFile's rules, capped as above).
  static WholeFile read(const QString& path);
  static std::optional<QByteArray> readBytes(const QString& path);
  static std::optional<QString> readText(const QString& path);  // UTF-8
  // Manifest entries that start with prefix, in manifest order.
  static QStringList list(const QString& prefix);
  // The absolute file path of an asset (for loaders that need a file, such as fonts).
  static QString filePath(const QString& path);
  // Forget the manifest (tests that write their own folders).
  static void reload();
  // Tests fix the order in which background reads end: called on the reading thread with the
  // asset's path before each read. Empty: none.
  static void setBeforeReadForTests(std::function<void(const QString& path)> hook);
};

}  // namespace wf
