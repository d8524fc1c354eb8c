#include "database/db_connection.h"

#include "database/schema_migration.h"
#include "util/core/app_paths.h"

#include <QDir>
#include <QFileInfo>

namespace wf::db {

DbConnection& DbConnection::instance() {
  // Kept to the end of the run; the file stays open until the process ends.
  static DbConnection* connection = new DbConnection([] { return AppPaths::appSupportFile("drift_app.db"); });
  return *connection;
}

DbConnection::DbConnection(PathSource path) : pathSource_(std::move(path)) {}

DbConnection::~DbConnection() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool DbConnection::workerStarted() const {
  std::lock_guard lock(mutex_);
  return worker_.joinable();
}

QString DbConnection::databasePath() const {
  std::lock_guard lock(mutex_);
  return openedPath_;
}

void DbConnection::post(Job job) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    pending_.fetch_add(1, std::memory_order_release);
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
  }
  wake_.notify_one();
}

void DbConnection::open() {
  try {
    const QString path = pathSource_();
    if (path.isEmpty()) throw DbError("No place for the database file");
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) throw DbError("Cannot create the folder " + folder);
    auto sqlite = std::make_unique<SqliteDb>(path);
    sqlite->exec("PRAGMA journal_mode = WAL;");
    sqlite->exec("PRAGMA synchronous = NORMAL;");
    migrateSchema(*sqlite);
    ensureIndexes(*sqlite);
    database_ = std::make_unique<Database>(*sqlite);
    sqlite_ = std::move(sqlite);
    std::lock_guard lock(mutex_);
    openedPath_ = path;
  } catch (...) {
    openError_ = std::current_exception();
  }
}

void DbConnection::workerLoop() {
  open();
  for (;;) {
    // Callers often post the next job as soon as one is answered (an exam's answers are saved
    // one after another); waiting a moment before sleeping spares a thread wake-up each time.
    const auto spinUntil = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
    while (pending_.load(std::memory_order_acquire) == 0 && std::chrono::steady_clock::now() < spinUntil) {
      std::this_thread::yield();
    }
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) break;  // stopping, and everything queued has run
      job = std::move(queue_.front());
      queue_.pop_front();
      pending_.fetch_sub(1, std::memory_order_release);
    }
    job(database_.get(), openError_);
  }
  database_.reset();
  sqlite_.reset();
}

}  // namespace wf::db
