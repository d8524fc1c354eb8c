/*
 * Opens a SQLite file, runs statements on it and copies it to a backup, turning failed calls into
 * DbError. Calls go through a table of function pointers that sqlite() fills on first use.
 * SqliteDb owns the connection and a cache of compiled statements keyed by their SQL; prepare()
 * lends one out as a Statement, which is bound, stepped and read, and is made ready for reuse when
 * it is destroyed. A Statement must therefore not outlive its SqliteDb.
 */
#include "database/sql/sqlite_db.h"

#include "database/sql/db_error.h"
#include "database/sql/db_failure.h"

#include <QFile>

#include <sqlite3.h>

#include "library_on_first_use.h"

namespace wf::db {

namespace {

// SQLite is loaded when the first database opens, not at start: the functions used here, with
// the types of their declarations.
#define WF_SQLITE_FUNCTIONS(X)                                                                                        \
  X(backup_finish)                                                                                                    \
  X(backup_init)                                                                                                      \
  X(backup_step) X(bind_double) X(bind_int64) X(bind_null) X(bind_text) X(busy_timeout) X(changes) X(clear_bindings)  \
      X(close) X(column_bytes) X(column_double) X(column_int64) X(column_text) X(column_type) X(db_config) X(errcode) \
          X(errmsg) X(errstr) X(exec) X(extended_result_codes) X(finalize) X(free) X(get_autocommit)                  \
              X(last_insert_rowid) X(open_v2) X(prepare_v3) X(reset) X(step) X(system_errno)
struct SqliteApi {
// decltype reads only the declaration in sqlite3.h, so each pointer gets the exact signature
// without linking to the function.
#define WF_SQLITE_FIELD(name) decltype(&::sqlite3_##name) name = nullptr;
  WF_SQLITE_FUNCTIONS(WF_SQLITE_FIELD)
#undef WF_SQLITE_FIELD
  QString error;  // why they are not all there
};

// The table is filled once, and a load error is stored in it, so later calls throw the same text
// instead of trying again. The throw is a DatabaseFailure, which DbFailure::plain() passes on
// unchanged rather than blaming the database file.
const SqliteApi& sqlite() {
  static const SqliteApi loaded = [] {
    // Static, because the resolved pointers stay in use long after this lambda returns.
    static LibraryOnFirstUse library(nullptr, QStringLiteral(WF_SQLITE_LIBRARY));
    SqliteApi api;
    QString error;
#define WF_SQLITE_RESOLVE(name) library.resolveInto(api.name, "sqlite3_" #name, &error);
    WF_SQLITE_FUNCTIONS(WF_SQLITE_RESOLVE)
#undef WF_SQLITE_RESOLVE
    api.error = error;
    return api;
  }();
  if (!loaded.error.isEmpty())
    throw DatabaseFailure(QStringLiteral("SQLite, which keeps the program's records, cannot be loaded.") +
                          DbFailure::kDetails + loaded.error);
  return loaded;
}

}  // namespace

QString sqlValueText(const SqlValue& v) {
  if (std::holds_alternative<qint64>(v)) return QString::number(std::get<qint64>(v));
  // 17 significant digits are enough to get the same double back from the text.
  if (std::holds_alternative<double>(v)) return QString::number(std::get<double>(v), 'g', 17);
  if (std::holds_alternative<QString>(v)) return std::get<QString>(v);
  return QStringLiteral("null");
}

Statement::Statement(sqlite3* db, sqlite3_stmt* stmt, const QString& sql) : db_(db), stmt_(stmt), sql_(sql) {}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_), sql_(std::move(other.sql_)) {
  // The emptied source no longer resets the statement when it is destroyed, while the new owner
  // may be in the middle of its rows.
  other.stmt_ = nullptr;
}

// Ends the use but does not finalize: the cache still owns the statement. Without the reset an
// unfinished read could keep its lock, and without clearing, a parameter left unbound next time
// would keep its old value.
Statement::~Statement() {
  if (stmt_) {
    sqlite().reset(stmt_);
    sqlite().clear_bindings(stmt_);
  }
}

// Never returns. The message is copied first, since errmsg() describes the latest call on the
// connection. Extended codes are on, so rc is masked: 2067 (a unique constraint) is reported as
// 19.
void Statement::fail(const char* what, int rc) const {
  const QString text = QString::fromUtf8(sqlite().errmsg(db_));
  throw DbError(QStringLiteral("SQLite %1 failed (%2: %3) in: %4")
                    .arg(QString::fromUtf8(what), QString::fromUtf8(sqlite().errstr(rc)), text, sql_),
                rc & 0xff, text, sqlite().system_errno(db_));
}

// Parameters count from 1, unlike the columns of column(), which count from 0.
void Statement::bind(int index, const SqlValue& value) {
  int rc = SQLITE_OK;
  if (std::holds_alternative<qint64>(value)) {
    rc = sqlite().bind_int64(stmt_, index, std::get<qint64>(value));
  } else if (std::holds_alternative<double>(value)) {
    rc = sqlite().bind_double(stmt_, index, std::get<double>(value));
  } else if (std::holds_alternative<QString>(value)) {
    const QByteArray utf8 = std::get<QString>(value).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as utf8 is gone at the end of this block.
    rc = sqlite().bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
  } else {
    rc = sqlite().bind_null(stmt_, index);
  }
  if (rc != SQLITE_OK) fail("bind", rc);
}

// True means a row is ready for column(); false means the statement has finished.
bool Statement::step() {
  const int rc = sqlite().step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail("step", rc);
}

void Statement::runToEnd() {
  while (step()) {
  }
}

SqlValue Statement::column(int index) const {
  switch (sqlite().column_type(stmt_, index)) {
    case SQLITE_INTEGER: return qint64(sqlite().column_int64(stmt_, index));
    case SQLITE_FLOAT: return sqlite().column_double(stmt_, index);
    case SQLITE_NULL: return SqlValue();
    default: {
      // column_text() must come before column_bytes(): it may convert the value to UTF-8, and the
      // length has to be that of the converted text. BLOBs take this path too.
      const auto* text = reinterpret_cast<const char*>(sqlite().column_text(stmt_, index));
      return QString::fromUtf8(text, sqlite().column_bytes(stmt_, index));
    }
  }
}

SqliteDb::SqliteDb(const QString& path) : path_(path) {
  const QByteArray name = path.toUtf8();
  const int rc = sqlite().open_v2(name.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open can still leave a handle, which holds the message and has to be closed here,
    // because the destructor does not run when a constructor throws.
    const QString message = db_ ? QString::fromUtf8(sqlite().errmsg(db_)) : QString::fromUtf8(sqlite().errstr(rc));
    const int systemErrno = db_ ? sqlite().system_errno(db_) : 0;
    sqlite().close(db_);
    db_ = nullptr;
    throw DbError(QStringLiteral("Cannot open the database %1: %2").arg(path, message), rc & 0xff, message,
                  systemErrno);
  }
  sqlite().extended_result_codes(db_, 1);
  // Another connection on the file (a reader, or a second connection of this process) holds
  // a lock for a moment: wait for it instead of failing the statement.
  setBusyTimeout(kBusyTimeoutMs);
  // A double-quoted name that matches no column is an error, not a text literal.
  sqlite().db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
}

SqliteDb::~SqliteDb() {
  // Statements go first: close() refuses a connection that still has unfinalized ones.
  for (sqlite3_stmt* stmt : std::as_const(cache_)) sqlite().finalize(stmt);
  sqlite().close(db_);
}

QString SqliteDb::errorText() const { return QString::fromUtf8(sqlite().errmsg(db_)); }

// Runs all statements in the text, without caching them, and drops any rows.
void SqliteDb::exec(const QString& sql) {
  char* error = nullptr;
  const int rc = sqlite().exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite().errstr(rc));
    // SQLite allocated this text, so its own free() releases it, after the copy into message.
    sqlite().free(error);
    throw DbError(QStringLiteral("SQLite failed (%1) in: %2").arg(message, sql), rc & 0xff, message,
                  sqlite().system_errno(db_));
  }
}

// The exact SQL text is the key, so values belong in bound parameters. Two live Statements for the
// same text would share one position and one set of bindings; let the first go before preparing it
// again. Only the first statement in the text is compiled.
Statement SqliteDb::prepare(const QString& sql) {
  sqlite3_stmt* stmt = cache_.value(sql, nullptr);
  if (!stmt) {
    const QByteArray utf8 = sql.toUtf8();
    const int rc =
        sqlite().prepare_v3(db_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
      throw DbError(QStringLiteral("SQLite prepare failed (%1) in: %2").arg(errorText(), sql), rc & 0xff, errorText());
    }
    cache_.insert(sql, stmt);
  }
  return Statement(db_, stmt, sql);
}

static_assert(SqliteDb::kCorrupt == SQLITE_CORRUPT && SqliteDb::kNotADatabase == SQLITE_NOTADB);

QString SqliteDb::describeCode(int code) { return QString::fromUtf8(sqlite().errstr(code)); }

void SqliteDb::setBusyTimeout(int ms) { sqlite().busy_timeout(db_, ms); }

// Autocommit is off between BEGIN and its COMMIT or ROLLBACK.
bool SqliteDb::inTransaction() const { return sqlite().get_autocommit(db_) == 0; }

qint64 SqliteDb::lastInsertId() const { return sqlite().last_insert_rowid(db_); }

int SqliteDb::changes() const { return sqlite().changes(db_); }

qint64 SqliteDb::userVersion() {
  Statement st = prepare("PRAGMA user_version;");
  // A new database file answers 0.
  return st.step() ? std::get<qint64>(st.column(0)) : 0;
}

void SqliteDb::setUserVersion(qint64 version) {
  // PRAGMA takes no bound values; the version is our own integer constant.
  exec("PRAGMA user_version = " + QString::number(version) + ";");
}

void SqliteDb::backupTo(const QString& path) {
  // Written under another name and renamed once whole, so a copy cut short never passes for one.
  const QString partial = path + QStringLiteral(".partial");
  QFile::remove(partial);
  sqlite3* target = nullptr;
  int rc = sqlite().open_v2(partial.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite().backup_init(target, "main", db_, "main");
    if (backup) {
      // -1 copies all remaining pages in one call. Success is SQLITE_DONE, turned into SQLITE_OK
      // below so that one check covers opening and copying.
      rc = sqlite().backup_step(backup, -1);
      sqlite().backup_finish(backup);
      rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    } else {
      rc = sqlite().errcode(target);
    }
  }
  // Backup errors are recorded on the target connection, so its message is read before it is
  // closed.
  const QString message = target ? QString::fromUtf8(sqlite().errmsg(target)) : QString::fromUtf8(sqlite().errstr(rc));
  sqlite().close(target);
  if (rc != SQLITE_OK)
    throw DbError(QStringLiteral("Cannot back up the database to %1: %2").arg(path, message), rc & 0xff, message);
  // QFile::rename() does not overwrite, so an existing file at path makes the backup fail and
  // stays as it was.
  if (!QFile::rename(partial, path))
    throw DbError(QStringLiteral("Cannot back up the database to %1: the copy could not be renamed").arg(path));
}

}  // namespace wf::db
