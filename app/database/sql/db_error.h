// Failures of the local database. They travel to callers as failed futures.
#pragma once

#include <QString>

#include <stdexcept>

namespace wf::db {

// SQLite refused something (opening, a statement, a constraint), or a row did not read.
class DbError : public std::runtime_error {
 public:
  // `sqliteCode`: SQLite's primary result code when SQLite gave one, else 0.
  explicit DbError(const QString& message, int sqliteCode = 0)
      : std::runtime_error(message.toStdString()), sqliteCode_(sqliteCode) {}
  QString message() const { return QString::fromUtf8(what()); }
  int sqliteCode() const { return sqliteCode_; }

 private:
  int sqliteCode_ = 0;
};

// A companion failed the check before a write; nothing was sent to SQLite.
class InvalidDataError : public DbError {
 public:
  using DbError::DbError;
};

}  // namespace wf::db
