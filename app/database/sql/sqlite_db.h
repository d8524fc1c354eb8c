// A thin owner of one SQLite handle: opening, plain statements, and prepared statements that
// are kept for reuse and always take their values by binding. Used only on the database worker.
#pragma once

#include "database/sql/sql_value.h"

#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace wf::db {

// A prepared statement borrowed from the handle's cache; reset and cleared when it goes.
class Statement {
 public:
  Statement(sqlite3* db, sqlite3_stmt* stmt, const QString& sql);
  Statement(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  void bind(int index, const SqlValue& value);  // 1-based, as SQLite counts
  bool step();                                  // true while a row is there
  SqlValue column(int index) const;             // 0-based
  void runToEnd();                              // steps through every row

 private:
  [[noreturn]] void fail(const char* what, int rc) const;
  sqlite3* db_;
  sqlite3_stmt* stmt_;
  QString sql_;
};

class SqliteDb {
 public:
  static constexpr int kBusyTimeoutMs = 10000;
  // SQLite's primary codes for a file whose content is not a usable database.
  static constexpr int kCorrupt = 11;
  static constexpr int kNotADatabase = 26;
  static QString describeCode(int code);  // SQLite's English text for a result code

  // Opens (creating when missing) the file for reading and writing; throws DbError.
  explicit SqliteDb(const QString& path);
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;
  ~SqliteDb();

  void exec(const QString& sql);  // statements without values only
  Statement prepare(const QString& sql);
  void setBusyTimeout(int ms);  // how long a statement waits for another connection's lock
  bool inTransaction() const;   // a transaction is open on the handle
  qint64 lastInsertId() const;
  int changes() const;
  qint64 userVersion();
  void setUserVersion(qint64 version);
  // Copies the whole database into a new file with SQLite's online backup.
  void backupTo(const QString& path);
  const QString& path() const { return path_; }

 private:
  QString errorText() const;
  sqlite3* db_ = nullptr;
  QString path_;
  QHash<QString, sqlite3_stmt*> cache_;
};

}  // namespace wf::db
