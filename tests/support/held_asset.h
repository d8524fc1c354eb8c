// Holds the read of one asset file, so that a test fixes the order in which background reads
// end: the first read of that file (on the pool) waits before it reads until release(); every
// later read goes through. Every wait has a deadline.
#pragma once

#include "settle.h"

#include "util/core/asset_bundle.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>

namespace wf::test {

class HeldAsset {
 public:
  // `assetPath` as the readers name it ("assets/content/main/questions/course_2_sessions.json").
  explicit HeldAsset(const QString& assetPath) : path_(assetPath) {
    // The held read keeps one thread of the pool: the others have as many as before.
    QThreadPool::globalInstance()->setMaxThreadCount(QThreadPool::globalInstance()->maxThreadCount() + 1);
    AssetBundle::setBeforeReadForTests([this](const QString& path) { hold(path); });
  }
  ~HeldAsset() {
    AssetBundle::setBeforeReadForTests({});
    QMutexLocker lock(&mutex_);
    released_ = true;
    changed_.wakeAll();
    // A read still in the hold leaves it before this object goes.
    QDeadlineTimer deadline(kWaitMs);
    while (inside_ > 0 && !deadline.hasExpired()) changed_.wait(&mutex_, deadline);
    lock.unlock();
    QThreadPool::globalInstance()->setMaxThreadCount(QThreadPool::globalInstance()->maxThreadCount() - 1);
  }
  HeldAsset(const HeldAsset&) = delete;
  HeldAsset& operator=(const HeldAsset&) = delete;

  bool ready() const { return true; }

  // True once a read of the file has come and waits.
  bool waitForReader(int ms = kWaitMs) {
    QMutexLocker lock(&mutex_);
    QDeadlineTimer deadline(ms);
    while (!arrived_ && !deadline.hasExpired()) changed_.wait(&mutex_, deadline);
    return arrived_;
  }

  // Lets the waiting read go. False when no read came in time.
  bool release(int ms = kWaitMs) {
    if (!waitForReader(ms)) return false;
    QMutexLocker lock(&mutex_);
    released_ = true;
    changed_.wakeAll();
    return true;
  }

 private:
  void hold(const QString& path) {
    if (path != path_) return;
    QMutexLocker lock(&mutex_);
    if (arrived_ || released_) return;
    arrived_ = true;
    ++inside_;
    changed_.wakeAll();
    QDeadlineTimer deadline(kWaitMs);
    while (!released_ && !deadline.hasExpired()) changed_.wait(&mutex_, deadline);
    --inside_;
    changed_.wakeAll();
  }

  QString path_;
  QMutex mutex_;
  QWaitCondition changed_;
  bool arrived_ = false;
  bool released_ = false;
  int inside_ = 0;
};

}  // namespace wf::test
