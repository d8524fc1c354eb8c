#include "entry/single_instance.h"

#include "util/core/log.h"
#include "util/network/network_module.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>

namespace wf {
namespace {

// The running copy listens once its window is up, so that loading the network module does not
// hold up the first frame; a later start waits for it that long and more.
constexpr int kListenDelayMs = 1000;
constexpr int kAskTimeoutMs = 5000;

// The lock files this process holds, open for its whole life: the kernel lets go of a lock
// when its process ends, however it ends.
std::map<QString, int>& held() {
  static std::map<QString, int> h;
  return h;
}

enum class Lock { Taken, HeldElsewhere, Unavailable };

// The folder's lock, taken without waiting. Nothing is written to the file, so taking it waits
// for no disk (a lock file with the holder's details in it is synced to disk first, which held
// up the first frame).
Lock takeLock(const QString& path, int* fd) {
  *fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (*fd < 0) return Lock::Unavailable;
  if (::flock(*fd, LOCK_EX | LOCK_NB) == 0) return Lock::Taken;
  const bool elsewhere = errno == EWOULDBLOCK;
  ::close(*fd);
  *fd = -1;
  return elsewhere ? Lock::HeldElsewhere : Lock::Unavailable;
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
  if (!network || !network->listenLocal(name, std::move(asked), &error))
    log("Could not listen for later starts: " + error);
}

}  // namespace

// Not "running.lock": that file held its holder's details, and a build that reads them takes
// an empty one for a lock still held.
QString SingleInstance::lockFilePath(const QString& folder) {
  return QDir(folder).filePath(QStringLiteral("instance.lock"));
}

QString SingleInstance::serverName(const QString& folder) {
  // Socket paths are short on Unix: a digest of the folder, not the folder itself.
  const QByteArray digest = QCryptographicHash::hash(canonical(folder).toUtf8(), QCryptographicHash::Sha256).toHex();
  return QStringLiteral("wrenfield-") + QString::fromLatin1(digest.left(24));
}

bool SingleInstance::claim(const QString& folder, std::function<void()> raise) {
  const QString key = canonical(folder);
  if (held().count(key)) return true;
  QDir().mkpath(folder);
  const QString name = serverName(folder);
  int fd = -1;
  switch (takeLock(lockFilePath(folder), &fd)) {
    case Lock::HeldElsewhere:
      if (!askRunningCopy(name)) log("The running copy of the program did not answer");
      log(kSecondLog);
      return false;
    case Lock::Unavailable:
      // The folder takes no lock file (read-only, say): starting beats refusing to start.
      log("Could not take the lock in " + folder + "; starting without it");
      return true;
    case Lock::Taken: break;
  }
  QTimer::singleShot(kListenDelayMs, QCoreApplication::instance(), [name, raise = std::move(raise)] {
    NetworkModule::prepare(QCoreApplication::instance(), [name, raise] { listenForLaterStarts(name, raise); });
  });
  held()[key] = fd;
  return true;
}

}  // namespace wf
