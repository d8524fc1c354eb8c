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

void ensureIndexes(SqliteDb& sqlite) {
  Database db(sqlite);
  db.transaction([&] {
    for (const IndexDef& index : allIndexes()) {
      // A file of the current version may lack a table or column; such a file is left as it is.
      bool columnsThere = true;
      for (const QString& column : index.columns) {
        Statement st = sqlite.prepare("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ?;");
        st.bind(1, index.table->name);
        st.bind(2, column);
        columnsThere = columnsThere && st.step() && std::get<qint64>(st.column(0)) > 0;
      }
      if (columnsThere) sqlite.exec(index.createStatement());
    }
  });
}

}  // namespace wf::db
