// The packaged asset folder: AssetManifest.json (every file, sorted) and assets/... beside it.
// Paths are relative to the folder and begin with "assets/". Thread-safe for reading.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace wf {

class AssetBundle {
 public:
  // The folder; defaults to WF_ASSETS_DIR, else the engine's asset folder given at start.
  static void setRoot(const QString& folder);
  static QString root();

  static bool exists(const QString& path);
  static std::optional<QByteArray> readBytes(const QString& path);
  static std::optional<QString> readText(const QString& path);  // UTF-8
  // Manifest entries that start with prefix, in manifest order.
  static QStringList list(const QString& prefix);
  // The absolute file path of an asset (for loaders that need a file, such as fonts).
  static QString filePath(const QString& path);
  // Forget the manifest (tests that write their own folders).
  static void reload();
};

}  // namespace wf
