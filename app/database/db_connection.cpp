#include "database/db_connection.h"

#include "database/schema_migration.h"
#include "database/sql/db_failure.h"
#include "util/core/app_paths.h"
#include "util/core/json.h"
#include "util/core/log.h"
#include "util/core/make_folder.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace wf::db {
namespace {

constexpr int kWalSwitchWaitMs = 1000;

// A file whose content SQLite cannot read stays failed: opening it again changes nothing.
bool isDamagedFile(int sqliteCode) { return sqliteCode == SqliteDb::kNotADatabase || sqliteCode == SqliteDb::kCorrupt; }

// A new file that cannot be made: SQLite then tries to open it read-only and tells that it
// cannot be opened (or is missing), while the cause is its folder (a read-only file system, or
// not this program's to write in).
DbError withFolderCause(const DbError& error, const QString& path) {
  if (path.isEmpty() || QFileInfo::exists(path)) return error;
  if (::faccessat(AT_FDCWD, QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK, AT_EACCESS) == 0)
    return error;
  return DbError(error.message(), error.sqliteCode(), error.sqliteText(), errno);
}

}  // namespace

DbConnection& DbConnection::instance() {
  // Kept to the end of the run; the file stays open until the process ends.
  static DbConnection* connection = new DbConnection([] { return AppPaths::appSupportFile("drift_app.db"); });
  return *connection;
}

DbConnection::DbConnection(PathSource path) : pathSource_(std::move(path)) {}

DbConnection::~DbConnection() { stopWorker(); }

void DbConnection::stopWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void DbConnection::restartForTests() {
  stopWorker();
  std::lock_guard lock(mutex_);
  worker_ = std::thread();
  stopping_ = false;
  openError_ = nullptr;
  openedPath_.clear();
  retryOpen_ = false;
}

void DbConnection::retryOpening() { retryOpen_ = true; }

bool DbConnection::workerStarted() const {
  std::lock_guard lock(mutex_);
  return worker_.joinable();
}

QString DbConnection::databasePath() const {
  std::lock_guard lock(mutex_);
  return openedPath_;
}

std::exception_ptr DbConnection::plainFailure(std::exception_ptr error, Database* db) {
  try {
    std::rethrow_exception(error);
  } catch (const DatabaseFailure&) {
    return error;
  } catch (const DbError& e) {
    log("Database: " + e.message());  // with the statement, which the user is not shown
    return std::make_exception_ptr(DbFailure::plain(db ? db->sqlite().path() : QString(), e));
  } catch (const JsonError& e) {
    // A stored value that does not read as its record.
    log(QStringLiteral("Database: ") + QString::fromUtf8(e.what()));
    return std::make_exception_ptr(
        DbFailure::plain(db ? db->sqlite().path() : QString(), DbError(QString::fromUtf8(e.what()))));
  } catch (...) {
    return error;
  }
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
  QString path;
  try {
    path = pathSource_();
    if (path.isEmpty()) throw DatabaseFailure("There is no folder to keep the database file in.");
    const QString folder = QFileInfo(path).absolutePath();
    if (const QString failed = makeFolder(folder); !failed.isEmpty())
      throw DatabaseFailure(QStringLiteral("The database file %1 cannot be used: its folder cannot be created.")
                                .arg(QDir::toNativeSeparators(path)) +
                            DbFailure::kDetails + failed);
    auto sqlite = std::make_unique<SqliteDb>(path);
    try {
      // Switching a file to the log needs it to itself for a moment; another connection that
      // holds it is not waited for long, the rollback journal serves as well.
      sqlite->setBusyTimeout(kWalSwitchWaitMs);
      sqlite->exec("PRAGMA journal_mode = WAL;");
      sqlite->setBusyTimeout(SqliteDb::kBusyTimeoutMs);
    } catch (const DbError& e) {
      // Not fatal: the rollback journal serves too. The failed switch can leave the handle in
      // an error state, so a fresh one goes on. A damaged file fails just below.
      log("Database: the write-ahead log could not be switched on: " + e.message());
      sqlite = std::make_unique<SqliteDb>(path);
    }
    sqlite->exec("PRAGMA synchronous = NORMAL;");
    migrateSchema(*sqlite);
    ensureIndexes(*sqlite);
    database_ = std::make_unique<Database>(*sqlite);
    sqlite_ = std::move(sqlite);
    std::lock_guard lock(mutex_);
    openedPath_ = path;
  } catch (const DbError& e) {
    // The statement that failed, with SQLite's words, for the log; the user is told plainly.
    if (!dynamic_cast<const DatabaseFailure*>(&e)) log("Database: " + e.message());
    DatabaseFailure error = dynamic_cast<const DatabaseFailure*>(&e) ? DbFailure::plain(path, e)
                                                                     : DbFailure::plain(path, withFolderCause(e, path));
    log("Database: " + error.message());
    openError_ = std::make_exception_ptr(std::move(error));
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
    if (openError_ && retryOpen_.exchange(false)) {
      bool damaged = false;
      try {
        std::rethrow_exception(openError_);
      } catch (const DbError& e) {
        damaged = isDamagedFile(e.sqliteCode());
      } catch (...) {
      }
      if (!damaged) {
        openError_ = nullptr;
        open();
      }
    }
    job(database_.get(), openError_);
  }
  database_.reset();
  sqlite_.reset();
}

}  // namespace wf::db
