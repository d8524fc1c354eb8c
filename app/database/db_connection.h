// The one connection of the run. A single worker thread owns the SQLite handle and runs jobs
// one at a time in the order they were posted. The worker starts and the file opens (with its
// migration) on the first job, not before; when the opening fails, that job and every later
// one fail with the same error (which names the file and the reason), until the user asks to
// try again (retryOpening). The file is never changed by a failed opening.
//
// Another connection on the same file is waited for (SQLite's busy timeout), and a file on
// which the write-ahead log cannot be switched on is used with SQLite's rollback journal.
//
// Callers get a QFuture resolved on the worker and continue on the UI thread with
// BackgroundOp::follow; a failed statement is a failed future (DatabaseFailure: the file and
// the reason in plain words, SQLite's text on a "Details" line; the statement is logged).
#pragma once

#include "database/sql/database.h"

#include <QFuture>
#include <QPromise>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace wf::db {

class DbConnection {
 public:
  using PathSource = std::function<QString()>;

  // The run's connection: "drift_app.db" in the application-support folder.
  static DbConnection& instance();

  // A connection on the file that `path` names when the first job runs (tests use this).
  explicit DbConnection(PathSource path);
  DbConnection(const DbConnection&) = delete;
  DbConnection& operator=(const DbConnection&) = delete;
  // Runs what is queued, then closes the file and ends the worker.
  ~DbConnection();

  // Queues `job(Database&)` on the worker; the future carries its result or its exception.
  template <class F>
  auto run(F job) -> QFuture<std::invoke_result_t<F&, Database&>> {
    using R = std::invoke_result_t<F&, Database&>;
    auto promise = std::make_shared<QPromise<R>>();
    QFuture<R> future = promise->future();
    promise->start();
    post([promise, job = std::move(job)](Database* db, const std::exception_ptr& openError) mutable {
      try {
        if (openError) std::rethrow_exception(openError);
        if constexpr (std::is_void_v<R>) {
          job(*db);
        } else {
          promise->addResult(job(*db));
        }
      } catch (...) {
        promise->setException(plainFailure(std::current_exception(), db));
      }
      promise->finish();
    });
    return future;
  }

  bool workerStarted() const;
  QString databasePath() const;  // empty until the file has been opened

  // After a failed opening, the next job opens the file again, unless the file itself is not
  // a usable database (its content is damaged): that stays failed for the run.
  void retryOpening();

  // Tests: ends the worker after what is queued and forgets the opened file, so that the next
  // job opens the file that the path source names then.
  void restartForTests();

 private:
  using Job = std::function<void(Database*, const std::exception_ptr&)>;
  // A database failure of a job as the user is told it (DbFailure), with the statement
  // logged; any other failure as it is.
  static std::exception_ptr plainFailure(std::exception_ptr error, Database* db);
  void post(Job job);
  void workerLoop();
  void open();
  void stopWorker();

  PathSource pathSource_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::atomic<int> pending_{0};
  std::atomic<bool> retryOpen_{false};
  bool stopping_ = false;
  std::thread worker_;

  // Worker-side state.
  std::unique_ptr<SqliteDb> sqlite_;
  std::unique_ptr<Database> database_;
  std::exception_ptr openError_;
  QString openedPath_;
};

}  // namespace wf::db
