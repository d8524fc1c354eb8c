// Holds the read of one asset file, so that a test fixes the order in which background reads
// end: the asset folder is mirrored by links, and the one file is a FIFO there. A read of it
// (on the pool) waits in the file's open or first read until release() writes the file's
// bytes; every later read finds the plain file again. Every wait has a deadline.
#pragma once

#include "settle.h"

#include "util/core/asset_bundle.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wf::test {

class HeldAsset {
 public:
  // `assetPath` as the readers name it ("assets/content/main/questions/course_2_sessions.json").
  explicit HeldAsset(const QString& assetPath) : previousRoot_(AssetBundle::root()) {
    const QString root = QFileInfo(previousRoot_).absoluteFilePath();
    QFile original(QDir(root).filePath(assetPath));
    if (!dir_.isValid() || !original.open(QIODevice::ReadOnly)) return;
    bytes_ = original.readAll();
    // Each folder on the way is made; everything beside it is a link to the real one.
    const QStringList parts = assetPath.split('/');
    QString from = root, to = dir_.path();
    for (int i = 0; i < parts.size(); ++i) {
      for (const QString& entry : QDir(from).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (entry != parts[i] && !QFile::link(from + '/' + entry, to + '/' + entry)) return;
      from += '/' + parts[i];
      to += '/' + parts[i];
      if (i + 1 < parts.size() && !QDir().mkdir(to)) return;
    }
    fifo_ = to;
    if (::mkfifo(QFile::encodeName(fifo_).constData(), 0600) != 0) return;
    // The held read keeps one thread of the pool: the others have as many as before.
    QThreadPool::globalInstance()->setMaxThreadCount(QThreadPool::globalInstance()->maxThreadCount() + 1);
    poolGrown_ = true;
    AssetBundle::setRoot(dir_.path());
    ready_ = true;
  }
  ~HeldAsset() {
    if (ready_ && !released_) {
      if (writer_ < 0) writer_ = ::open(QFile::encodeName(fifo_).constData(), O_WRONLY | O_NONBLOCK);
      finishRead();
    }
    if (writer_ >= 0) ::close(writer_);
    if (ready_) AssetBundle::setRoot(previousRoot_);
    if (poolGrown_)
      QThreadPool::globalInstance()->setMaxThreadCount(QThreadPool::globalInstance()->maxThreadCount() - 1);
  }
  HeldAsset(const HeldAsset&) = delete;
  HeldAsset& operator=(const HeldAsset&) = delete;

  // The mirror is in place and is the asset folder.
  bool ready() const { return ready_; }

  // True once a read has opened the file and waits for its bytes.
  bool waitForReader(int ms = kWaitMs) {
    if (!ready_) return false;
    QDeadlineTimer deadline(ms);
    while (writer_ < 0) {
      // Without a reader the open fails at once (ENXIO); a waiting read is let past its open
      // and then waits for the bytes.
      writer_ = ::open(QFile::encodeName(fifo_).constData(), O_WRONLY | O_NONBLOCK);
      if (writer_ >= 0 || errno != ENXIO || deadline.hasExpired()) break;
      QThread::msleep(2);
    }
    return writer_ >= 0;
  }

  // Lets the waiting read go: it gets the file's bytes. False when no read came in time.
  bool release(int ms = kWaitMs) {
    if (!waitForReader(ms)) return false;
    return finishRead();
  }

 private:
  bool finishRead() {
    released_ = true;
    // Later reads find the plain file; the waiting one keeps the FIFO it opened.
    QFile plain(fifo_ + ".plain");
    const bool replaced = plain.open(QIODevice::WriteOnly) && plain.write(bytes_) == bytes_.size() &&
                          (plain.close(), ::rename(QFile::encodeName(plain.fileName()).constData(),
                                                   QFile::encodeName(fifo_).constData()) == 0);
    if (writer_ < 0) return false;
    ::fcntl(writer_, F_SETFL, ::fcntl(writer_, F_GETFL) & ~O_NONBLOCK);
    qsizetype sent = 0;
    while (sent < bytes_.size()) {
      const ssize_t n = ::write(writer_, bytes_.constData() + sent, size_t(bytes_.size() - sent));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      sent += n;
    }
    ::close(writer_);
    writer_ = -1;
    return replaced && sent == bytes_.size();
  }

  QString previousRoot_;
  QTemporaryDir dir_;
  QByteArray bytes_;
  QString fifo_;
  int writer_ = -1;
  bool ready_ = false;
  bool released_ = false;
  bool poolGrown_ = false;
};

}  // namespace wf::test
