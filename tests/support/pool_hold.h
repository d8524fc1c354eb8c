// Holds the global thread pool so that background reads wait while a test looks at a page's
// waiting state.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <memory>

namespace wf::test {

// Keeps every thread of the global pool busy while it lives, so background reads wait. Qt's
// painting uses the pool too: run no events while one lives. Work still queued from an earlier
// step is let finish first (events run for that), and every wait has a deadline: a pool that
// cannot be taken fails the test by name instead of hanging the run. The blockers share their
// semaphores with the hold, so one that starts only after a failed hold has gone still finds
// its gate open and ends.
struct PoolHold {
  static constexpr int kDeadlineMs = 30000;
  struct Gates {
    QSemaphore gate;
    QSemaphore started;
  };
  std::shared_ptr<Gates> gates = std::make_shared<Gates>();
  int n = QThreadPool::globalInstance()->maxThreadCount();
  bool held = false;
  PoolHold() {
    QThreadPool* pool = QThreadPool::globalInstance();
    QDeadlineTimer idle(kDeadlineMs);
    while (pool->activeThreadCount() > 0 && !idle.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(1);
    }
    if (pool->activeThreadCount() > 0) {
      n = 0;
      return;
    }
    for (int i = 0; i < n; ++i)
      pool->start([g = gates] {
        g->started.release();
        g->gate.acquire();
      });
    held = gates->started.tryAcquire(n, kDeadlineMs);
  }
  ~PoolHold() { gates->gate.release(n); }
};

// Use right after a PoolHold: fails the test when the pool could not be taken.
#define WF_VERIFY_POOL_HELD(hold) \
  QVERIFY2((hold).held, "PoolHold: the global thread pool could not be taken within 30 s")

}  // namespace wf::test
