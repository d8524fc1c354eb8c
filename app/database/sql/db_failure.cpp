/*
 * Turns a DbError into the sentence the user reads and takes such a sentence apart again. plain()
 * names the file, gets the cause from reasonFor() unless the check before a write failed, and
 * joins the details on with kDetails; withoutDetails() and detailsOf() split at that same marker.
 * Nothing is kept between calls.
 */
#include "database/sql/db_failure.h"

#include <QDir>

#include <cerrno>

namespace wf::db {

namespace {
// SQLite's primary result codes that are told apart.
enum SqliteCode {
  // Primary codes only: extended ones are masked with 0xff before they get here, so 2067 arrives
  // as 19, kConstraint.
  kError = 1,
  kPerm = 3,
  kBusy = 5,
  kLocked = 6,
  kNoMem = 7,
  kReadOnly = 8,
  kIoErr = 10,
  kCorruptCode = 11,
  kFull = 13,
  kCantOpen = 14,
  kConstraint = 19,
  kAuth = 23,
  kNotADb = 26,
};
}  // namespace

// A system error listed here wins over SQLite's code: 14 with EROFS gives the read-only wording,
// 14 with 0 falls through to "it cannot be opened".
QString DbFailure::reasonFor(int sqliteCode, const QString& sqliteText, int systemErrno) {
  // SQLite's own code is the same for a read-only folder, a read-only disk and a missing one.
  switch (systemErrno) {
    case EROFS: return QStringLiteral("the file system it is on is read-only");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("the disk is full");
    case EACCES:
    case EPERM: return QStringLiteral("this program may not change it or its folder");
    case EFBIG: return QStringLiteral("it may not grow any larger (a limit on the size of files)");
    default: break;
  }
  switch (sqliteCode) {
    case kFull: return QStringLiteral("the disk is full");
    case kIoErr: return QStringLiteral("the disk could not read or write it");
    case kReadOnly:
    case kPerm:
    case kAuth: return QStringLiteral("this program may not change it");
    case kCantOpen: return QStringLiteral("it cannot be opened");
    case kCorruptCode:
    case kNotADb: return QStringLiteral("it is damaged or is not a database");
    case kBusy:
    case kLocked: return QStringLiteral("another program is using it");
    case kNoMem: return QStringLiteral("there is not enough memory");
    case kConstraint: return QStringLiteral("it refused an entry");
    case kError:
      if (sqliteText.startsWith(QLatin1String("no such table")) ||
          sqliteText.startsWith(QLatin1String("no such column")) ||
          sqliteText.contains(QLatin1String("has no column named")))
        return QStringLiteral(
            "its tables are not the ones this program keeps (it may come from another program or version)");
      return QStringLiteral("a request to it failed");
    // No SQLite code was given, as when fieldFromSql() meets NULL in a field that may not be
    // empty.
    case 0: return QStringLiteral("an entry in it could not be read");
    default: return QStringLiteral("it could not be read or written");
  }
}

DatabaseFailure DbFailure::plain(const QString& path, const DbError& error) {
  // Wrapping a worded failure again would put one Details line inside another.
  if (const auto* worded = dynamic_cast<const DatabaseFailure*>(&error)) return *worded;
  const QString file = path.isEmpty() ? QStringLiteral("The database file")
                                      : QStringLiteral("The database file %1").arg(QDir::toNativeSeparators(path));
  // The message of a failed statement includes its SQL, so it serves only when SQLite gave no
  // text.
  const QString details = error.sqliteText().isEmpty() ? error.message() : error.sqliteText();
  // Tested before the codes: an InvalidDataError from validateIntegrity() carries code 0, which
  // reasonFor() would word as a failed read.
  const QString reason = dynamic_cast<const InvalidDataError*>(&error)
                             ? QStringLiteral("an entry could not be written to it")
                             : reasonFor(error.sqliteCode(), error.sqliteText(), error.systemErrno());
  return DatabaseFailure(file + QStringLiteral(" cannot be used: ") + reason + QLatin1Char('.') + kDetails + details,
                         error.sqliteCode(), error.sqliteText(), error.systemErrno());
}

QString DbFailure::withoutDetails(const QString& message) {
  const qsizetype at = message.indexOf(kDetails);
  return at < 0 ? message : message.left(at);
}

QString DbFailure::detailsOf(const QString& message) {
  const qsizetype at = message.indexOf(kDetails);
  return at < 0 ? QString() : message.mid(at + kDetails.size());
}

}  // namespace wf::db
