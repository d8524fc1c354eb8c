// The one wording of database failures for the user: the file named and what is wrong in
// plain words, and SQLite's own text on a "Details" line. The statement that failed goes to
// the log only.
#pragma once

#include "database/sql/db_error.h"

#include <QString>

namespace wf::db {

class DbFailure {
 public:
  // "The database file <path> cannot be used: <reason>.\nDetails: <SQLite's text>"; a failure
  // that is worded already is given back as it is. `path` empty: the file is not named.
  static DatabaseFailure plain(const QString& path, const DbError& error);
  // What is wrong, in plain words ("the disk is full"): from the system's error under SQLite's
  // when it names a cause the candidate can act on, else from SQLite's result code and text.
  static QString reasonFor(int sqliteCode, const QString& sqliteText, int systemErrno = 0);
  // The text without its "Details" line, and that line's text alone.
  static QString withoutDetails(const QString& message);
  static QString detailsOf(const QString& message);

  static inline const QString kDetails = QStringLiteral("\nDetails: ");
};

}  // namespace wf::db
