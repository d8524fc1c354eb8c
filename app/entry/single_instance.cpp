#include "entry/single_instance.h"

#include "util/core/log.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <map>
#include <memory>

namespace wf {
namespace {

constexpr int kAskTimeoutMs = 3000;

struct Held {
  std::unique_ptr<QLockFile> lock;
  QLocalServer* server = nullptr;
};

std::map<QString, Held>& held() {
  static std::map<QString, Held> h;
  return h;
}

QString canonical(const QString& folder) {
  const QString c = QFileInfo(folder).canonicalFilePath();
  return c.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : c;
}

bool askRunningCopy(const QString& name) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kAskTimeoutMs)) return false;
  socket.write("raise\n");
  const bool sent = socket.waitForBytesWritten(kAskTimeoutMs);
  socket.disconnectFromServer();
  return sent;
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
  QLocalServer::removeServer(name);  // a socket left by a copy that was killed
  auto* server = new QLocalServer(QCoreApplication::instance());
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(name)) log("Could not listen for later starts: " + server->errorString());
  QObject::connect(server, &QLocalServer::newConnection, server, [server, raise = std::move(raise)] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      log(kRaiseLog);
      if (raise) raise();
    }
  });
  held()[key] = Held{std::move(lock), server};
  return true;
}

}  // namespace wf
