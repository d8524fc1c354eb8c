/*
 * Maps relative asset paths to files under one root folder and reads them, and answers listings
 * from a manifest that is read once and kept. A read goes through the path check, the root and
 * then readWholeFile, while list filters the kept manifest and does not look at the files
 * themselves. Root, manifest and test hook share one state behind one mutex. That mutex is not
 * recursive, so code that holds it must not call root() or a method that uses it.
 */
#include "util/core/asset_bundle.h"

#include "util/core/json.h"
#include "util/core/log.h"

#include <QDir>
#include <QFile>
#include <QMutex>

namespace wf {
namespace {

// `loaded` means that a manifest read was tried, not that it succeeded.
struct State {
  QMutex mutex;
  QString root;
  bool loaded = false;
  QStringList manifest;
  std::function<void(const QString&)> beforeRead;
};

State& state() {
  static State s;
  return s;
}

// Refuses paths that could leave the asset folder.
bool isSafe(const QString& path) {
  // A backslash is refused because it separates folders on some platforms, which the split on '/'
  // below would not see.
  if (path.isEmpty() || path.startsWith('/') || path.contains('\\')) return false;
  // Whole parts are compared: "assets/../x" is refused, while "assets/a..b" passes.
  for (const auto& part : path.split('/'))
    if (part == ".." || part == ".") return false;
  return true;
}

// The caller must hold the mutex. An empty root is looked up in the environment, and again at the
// next call if the variable is empty too.
QString rootLocked(State& s) {
  if (s.root.isEmpty()) s.root = qEnvironmentVariable("WF_ASSETS_DIR");
  return s.root;
}

}  // namespace

// The manifest belongs to the old folder, so it is dropped together with the root; the next list()
// reads the new one.
void AssetBundle::setRoot(const QString& folder) {
  State& s = state();
  QMutexLocker lock(&s.mutex);
  s.root = folder;
  s.loaded = false;
  s.manifest.clear();
}

QString AssetBundle::root() {
  State& s = state();
  QMutexLocker lock(&s.mutex);
  return rootLocked(s);
}

// An empty result means that the path was refused; it does not tell whether the file exists.
QString AssetBundle::filePath(const QString& path) {
  if (!isSafe(path)) return {};
  return QDir(root()).filePath(path);
}

bool AssetBundle::exists(const QString& path) {
  const QString file = filePath(path);
  return !file.isEmpty() && QFile::exists(file);
}

void AssetBundle::setBeforeReadForTests(std::function<void(const QString& path)> hook) {
  State& s = state();
  QMutexLocker lock(&s.mutex);
  s.beforeRead = std::move(hook);
}

WholeFile AssetBundle::read(const QString& path) {
  std::function<void(const QString&)> hook;
  {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    // The hook is copied under the lock and called after its release: it may block or use
    // AssetBundle itself, and filePath below takes the same mutex.
    hook = s.beforeRead;
  }
  if (hook) hook(path);
  const QString file = filePath(path);
  if (file.isEmpty()) return {WholeFile::Outcome::Refused, {}, QStringLiteral("is not a path inside the asset folder")};
  return readWholeFile(file, kMaxFileBytes);
}

// Drops the reason for a failure; a caller that needs it uses read().
std::optional<QByteArray> AssetBundle::readBytes(const QString& path) {
  WholeFile file = read(path);
  if (!file.read()) return std::nullopt;
  return std::move(file.bytes);
}

std::optional<QString> AssetBundle::readText(const QString& path) {
  auto bytes = readBytes(path);
  if (!bytes) return std::nullopt;
  return QString::fromUtf8(*bytes);
}

// An empty prefix matches every entry. The lock is held during the first read, so threads that ask
// together wait and share one manifest.
QStringList AssetBundle::list(const QString& prefix) {
  State& s = state();
  QMutexLocker lock(&s.mutex);
  if (!s.loaded) {
    // Set before the read, so a missing or damaged manifest is not read and logged again at each
    // call; reload() or setRoot() allows another try.
    s.loaded = true;
    // rootLocked, not root(), because the mutex is already held here.
    const WholeFile file = readWholeFile(QDir(rootLocked(s)).filePath("AssetManifest.json"), kMaxFileBytes);
    // A missing manifest is not logged and simply gives an empty list.
    if (!file.read() && file.outcome != WholeFile::Outcome::Missing)
      log("Error loading file, AssetManifest.json: the file " + file.reason);
    if (file.read()) {
      try {
        const Json manifest = parseJson(file.bytes);
        for (const auto& entry : manifest)
          if (entry.is_string()) s.manifest << QString::fromStdString(entry.get<std::string>());
      } catch (const std::exception& e) {
        log(QString("Error loading file, AssetManifest.json: ") + e.what());
      }
    }
  }
  QStringList out;
  for (const auto& entry : s.manifest)
    if (entry.startsWith(prefix)) out << entry;
  return out;
}

void AssetBundle::reload() {
  State& s = state();
  QMutexLocker lock(&s.mutex);
  s.loaded = false;
  s.manifest.clear();
}

}  // namespace wf
