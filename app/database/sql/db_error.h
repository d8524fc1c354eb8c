// Failures of the local database. They travel to callers as failed futures.
#pragma once

#include <QString>

#include <stdexcept>

namespace wf::db {

// SQLite refused something (opening, a statement, a constraint), or a row did not read.
class DbError : public std::runtime_error {
 public:
  explicit DbError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromUtf8(what()); }
};

// A companion failed the check before a write; nothing was sent to SQLite.
class InvalidDataError : public DbError {
 public:
  using DbError::DbError;
};

}  // namespace wf::db
