// Failures of the local database. They travel to callers as failed futures.
#pragma once

#include <QString>

#include <stdexcept>

namespace wf::db {

// SQLite refused something (opening, a statement, a constraint), or a row did not read.
class DbError : public std::runtime_error {
 public:
  // `sqliteCode`: SQLite's primary result code when SQLite gave one, else 0. `sqliteText`:
  // SQLite's own words for the failure, when it gave some. `systemErrno`: the system's error of
  // the file operation that failed under it (a read-only file system, a full disk), else 0.
  explicit DbError(const QString& message, int sqliteCode = 0, QString sqliteText = {}, int systemErrno = 0)
      : std::runtime_error(message.toStdString()),
        sqliteCode_(sqliteCode),
        sqliteText_(std::move(sqliteText)),
        systemErrno_(systemErrno) {}
  QString message() const { return QString::fromUtf8(what()); }
  int sqliteCode() const { return sqliteCode_; }
  const QString& sqliteText() const { return sqliteText_; }
  int systemErrno() const { return systemErrno_; }

 private:
  int sqliteCode_ = 0;
  QString sqliteText_;
  int systemErrno_ = 0;
};

// A companion failed the check before a write; nothing was sent to SQLite.
class InvalidDataError : public DbError {
 public:
  using DbError::DbError;
};

// A failure as the user is told it (see DbFailure): the file and the reason in plain words,
// then "Details: " and SQLite's text on a line of its own. What the connection's jobs fail with.
class DatabaseFailure : public DbError {
 public:
  using DbError::DbError;
};

}  // namespace wf::db
