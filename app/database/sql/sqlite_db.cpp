#include "database/sql/sqlite_db.h"

#include "database/sql/db_error.h"

#include <QFile>

#include <sqlite3.h>

namespace wf::db {

QString sqlValueText(const SqlValue& v) {
  if (std::holds_alternative<qint64>(v)) return QString::number(std::get<qint64>(v));
  if (std::holds_alternative<double>(v)) return QString::number(std::get<double>(v), 'g', 17);
  if (std::holds_alternative<QString>(v)) return std::get<QString>(v);
  return QStringLiteral("null");
}

Statement::Statement(sqlite3* db, sqlite3_stmt* stmt, const QString& sql) : db_(db), stmt_(stmt), sql_(sql) {}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_), sql_(std::move(other.sql_)) {
  other.stmt_ = nullptr;
}

Statement::~Statement() {
  if (stmt_) {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
}

void Statement::fail(const char* what, int rc) const {
  throw DbError(QStringLiteral("SQLite %1 failed (%2: %3) in: %4")
                    .arg(QString::fromUtf8(what), QString::fromUtf8(sqlite3_errstr(rc)),
                         QString::fromUtf8(sqlite3_errmsg(db_)), sql_),
                rc & 0xff);
}

void Statement::bind(int index, const SqlValue& value) {
  int rc = SQLITE_OK;
  if (std::holds_alternative<qint64>(value)) {
    rc = sqlite3_bind_int64(stmt_, index, std::get<qint64>(value));
  } else if (std::holds_alternative<double>(value)) {
    rc = sqlite3_bind_double(stmt_, index, std::get<double>(value));
  } else if (std::holds_alternative<QString>(value)) {
    const QByteArray utf8 = std::get<QString>(value).toUtf8();
    rc = sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
  } else {
    rc = sqlite3_bind_null(stmt_, index);
  }
  if (rc != SQLITE_OK) fail("bind", rc);
}

bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail("step", rc);
}

void Statement::runToEnd() {
  while (step()) {
  }
}

SqlValue Statement::column(int index) const {
  switch (sqlite3_column_type(stmt_, index)) {
    case SQLITE_INTEGER:
      return qint64(sqlite3_column_int64(stmt_, index));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt_, index);
    case SQLITE_NULL:
      return SqlValue();
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
      return QString::fromUtf8(text, sqlite3_column_bytes(stmt_, index));
    }
  }
}

SqliteDb::SqliteDb(const QString& path) : path_(path) {
  const QByteArray name = path.toUtf8();
  const int rc = sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close(db_);
    db_ = nullptr;
    throw DbError(QStringLiteral("Cannot open the database %1: %2").arg(path, message), rc & 0xff);
  }
  sqlite3_extended_result_codes(db_, 1);
  // Another connection on the file (a reader, or a second connection of this process) holds
  // a lock for a moment: wait for it instead of failing the statement.
  setBusyTimeout(kBusyTimeoutMs);
  // A double-quoted name that matches no column is an error, not a text literal.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
}

SqliteDb::~SqliteDb() {
  for (sqlite3_stmt* stmt : std::as_const(cache_)) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

QString SqliteDb::errorText() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }

void SqliteDb::exec(const QString& sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_free(error);
    throw DbError(QStringLiteral("SQLite failed (%1) in: %2").arg(message, sql), rc & 0xff);
  }
}

Statement SqliteDb::prepare(const QString& sql) {
  sqlite3_stmt* stmt = cache_.value(sql, nullptr);
  if (!stmt) {
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
      throw DbError(QStringLiteral("SQLite prepare failed (%1) in: %2").arg(errorText(), sql), rc & 0xff);
    }
    cache_.insert(sql, stmt);
  }
  return Statement(db_, stmt, sql);
}

static_assert(SqliteDb::kCorrupt == SQLITE_CORRUPT && SqliteDb::kNotADatabase == SQLITE_NOTADB);

QString SqliteDb::describeCode(int code) { return QString::fromUtf8(sqlite3_errstr(code)); }

void SqliteDb::setBusyTimeout(int ms) { sqlite3_busy_timeout(db_, ms); }

bool SqliteDb::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

qint64 SqliteDb::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int SqliteDb::changes() const { return sqlite3_changes(db_); }

qint64 SqliteDb::userVersion() {
  Statement st = prepare("PRAGMA user_version;");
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
  int rc = sqlite3_open_v2(partial.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main");
    if (backup) {
      rc = sqlite3_backup_step(backup, -1);
      sqlite3_backup_finish(backup);
      rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    } else {
      rc = sqlite3_errcode(target);
    }
  }
  const QString message = target ? QString::fromUtf8(sqlite3_errmsg(target)) : QString::fromUtf8(sqlite3_errstr(rc));
  sqlite3_close(target);
  if (rc != SQLITE_OK) throw DbError(QStringLiteral("Cannot back up the database to %1: %2").arg(path, message), rc & 0xff);
  if (!QFile::rename(partial, path)) throw DbError(QStringLiteral("Cannot back up the database to %1: the copy could not be renamed").arg(path));
}

}  // namespace wf::db
