// Brings a freshly opened database file to the current schema. A new file (user version 0)
// gets every table; a file of any other version than the current one is first copied beside
// itself, then has every table dropped and created again empty; a current file is left alone.
#pragma once

#include <QString>

namespace wf::db {

class SqliteDb;

struct MigrationOutcome {
  qint64 storedVersion = 0;
  QString backupPath;  // set when the old file was copied before its tables were dropped
};

MigrationOutcome migrateSchema(SqliteDb& db);

// Creates the look-up indexes that are missing, on the tables the file has.
void ensureIndexes(SqliteDb& db);

// A free name beside the database file that tells the old version: "drift_app.db.v1.bak",
// then "drift_app.db.v1.2.bak", ... so an earlier copy is never overwritten.
QString backupPathFor(const QString& databasePath, qint64 version);

}  // namespace wf::db
