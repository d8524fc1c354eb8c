#include "entry/single_instance.h"

#include "util/core/log.h"
#include "util/network/network_module.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTimer>

#include <map>
#include <memory>

namespace wf {
namespace {

// The running copy listens once its window is up, so that loading the network module does not
// hold up the first frame; a later start waits for it that long and more.
constexpr int kListenDelayMs = 1000;
constexpr int kAskTimeoutMs = 5000;

std::map<QString, std::unique_ptr<QLockFile>>& held() {
  static std::map<QString, std::unique_ptr<QLockFile>> h;
  return h;
}

QString canonical(const QString& folder) {
  const QString c = QFileInfo(folder).canonicalFilePath();
  return c.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : c;
}

bool askRunningCopy(const QString& name) {
  QString error;
  const NetworkModuleApi* network = NetworkModule::api(&error);
  if (!network) {
    log("Could not ask the running copy: " + error);
    return false;
  }
  return network->askLocal(name, kAskTimeoutMs);
}

void listenForLaterStarts(const QString& name, std::function<void()> raise) {
  QString error;
  const NetworkModuleApi* network = NetworkModule::api(&error);
  auto asked = [raise = std::move(raise)] {
    log(SingleInstance::kRaiseLog);
    if (raise) raise();
  };
  if (!network || !network->listenLocal(name, std::move(asked), &error)) log("Could not listen for later starts: " + error);
}

}  // namespace

QString SingleInstance::lockFilePath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("running.lock")); }

QString SingleInstance::serverName(const QString& folder) {
  // Socket paths are short on Unix: a digest of the folder, not the folder itself.
  const QByteArray digest = QCryptographicHash::hash(canonical(folder).toUtf8(), QCryptographicHash::Sha256).toHex();
  return QStringLiteral("wrenfield-") + QString::fromLatin1(digest.left(24));
}

bool SingleInstance::claim(const QString& folder, std::function<void()> raise) {
  const QString key = canonical(folder);
  if (held().count(key)) return true;
  QDir().mkpath(folder);
  auto lock = std::make_unique<QLockFile>(lockFilePath(folder));
  lock->setStaleLockTime(0);  // stale only when its process is gone, however long it ran
  const QString name = serverName(folder);
  if (!lock->tryLock(0)) {
    if (lock->error() == QLockFile::LockFailedError) {
      if (!askRunningCopy(name)) log("The running copy of the program did not answer");
      log(kSecondLog);
      return false;
    }
    // The folder takes no lock file (read-only, say): starting beats refusing to start.
    log("Could not take the lock in " + folder + "; starting without it");
    return true;
  }
  QTimer::singleShot(kListenDelayMs, QCoreApplication::instance(), [name, raise = std::move(raise)] {
    NetworkModule::prepare(QCoreApplication::instance(), [name, raise] { listenForLaterStarts(name, raise); });
  });
  held()[key] = std::move(lock);
  return true;
}

}  // namespace wf
