#include "database/schema_migration.h"

#include "database/sql/database.h"
#include "database/tables.h"
#include "util/core/log.h"

#include <QFileInfo>

namespace wf::db {

QString backupPathFor(const QString& databasePath, qint64 version) {
  const QString base = databasePath + ".v" + QString::number(version);
  QString candidate = base + ".bak";
  for (int n = 2; QFileInfo::exists(candidate); ++n) candidate = base + '.' + QString::number(n) + ".bak";
  return candidate;
}

MigrationOutcome migrateSchema(SqliteDb& sqlite) {
  MigrationOutcome outcome;
  outcome.storedVersion = sqlite.userVersion();
  if (outcome.storedVersion == kSchemaVersion) return outcome;

  const bool rebuild = outcome.storedVersion != 0;
  if (rebuild) {
    // The drop below loses every stored result; keep a copy first, and stop if that fails.
    outcome.backupPath = backupPathFor(sqlite.path(), outcome.storedVersion);
    sqlite.backupTo(outcome.backupPath);
    wf::log("Database schema " + QString::number(outcome.storedVersion) + " copied to " + outcome.backupPath);
  }
  Database db(sqlite);
  db.transaction([&] {
    if (rebuild) {
      for (const TableDef* table : allTables()) sqlite.exec(table->dropStatement());
    }
    for (const TableDef* table : allTables()) sqlite.exec(table->createStatement());
    sqlite.setUserVersion(kSchemaVersion);
  });
  return outcome;
}

}  // namespace wf::db
