#include "database/schema_migration.h"

#include "database/sql/database.h"
#include "database/tables.h"
#include "util/core/log.h"

#include <QFileInfo>

namespace wf::db {

namespace {
QString databaseFingerprint(SqliteDb& sqlite);
QString completeBackupOf(SqliteDb& sqlite, qint64 version);
}  // namespace

QString backupPathFor(const QString& databasePath, qint64 version) {
  const QString base = databasePath + ".v" + QString::number(version);
  QString candidate = base + ".bak";
  for (int n = 2; QFileInfo::exists(candidate); ++n) candidate = base + '.' + QString::number(n) + ".bak";
  return candidate;
}

namespace {

QString completeBackupOf(SqliteDb& sqlite, qint64 version) {
  const QString base = sqlite.path() + ".v" + QString::number(version);
  QString newest;
  QString candidate = base + ".bak";
  for (int n = 2; QFileInfo::exists(candidate); ++n) {
    newest = candidate;
    candidate = base + '.' + QString::number(n) + ".bak";
  }
  if (newest.isEmpty()) return {};
  // A copy is named only once it is whole (written under ".partial", then renamed). It is the
  // copy of this file when nothing changed since: same version, same number of pages, same
  // count and last row of every table.
  try {
    SqliteDb copy(newest);
    if (copy.userVersion() != version || databaseFingerprint(copy) != databaseFingerprint(sqlite)) return {};
  } catch (const DbError&) {
    return {};
  }
  return newest;
}

QString databaseFingerprint(SqliteDb& sqlite) {
  QStringList parts;
  Statement pages = sqlite.prepare("PRAGMA page_count;");
  parts << (pages.step() ? sqlValueText(pages.column(0)) : QString());
  Statement tables =
      sqlite.prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name;");
  QStringList names;
  while (tables.step()) names << std::get<QString>(tables.column(0));
  for (const QString& name : names) {
    Statement st = sqlite.prepare("SELECT COUNT(*), MAX(rowid) FROM " + quoteIdentifier(name) + ";");
    if (st.step()) parts << name + ':' + sqlValueText(st.column(0)) + ':' + sqlValueText(st.column(1));
  }
  return parts.join('|');
}

}  // namespace

MigrationOutcome migrateSchema(SqliteDb& sqlite) {
  MigrationOutcome outcome;
  outcome.storedVersion = sqlite.userVersion();
  if (outcome.storedVersion == kSchemaVersion) return outcome;

  const bool rebuild = outcome.storedVersion != 0;
  if (rebuild) {
    // The drop below loses every stored result; keep a copy first, and stop if that fails. A
    // migration cut short after its copy finds that copy again instead of writing another.
    outcome.backupPath = completeBackupOf(sqlite, outcome.storedVersion);
    if (outcome.backupPath.isEmpty()) {
      outcome.backupPath = backupPathFor(sqlite.path(), outcome.storedVersion);
      sqlite.backupTo(outcome.backupPath);
      wf::log("Database schema " + QString::number(outcome.storedVersion) + " copied to " + outcome.backupPath);
    } else {
      wf::log("Database schema " + QString::number(outcome.storedVersion) + " already copied to " + outcome.backupPath);
    }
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
  std::vector<const IndexDef*> missing;
  for (const IndexDef& index : allIndexes()) {
    Statement known = sqlite.prepare("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?;");
    known.bind(1, index.name);
    if (known.step() && std::get<qint64>(known.column(0)) > 0) continue;
    // A file of the current version may lack a table or column; such a file is left as it is.
    bool columnsThere = true;
    for (const QString& column : index.columns) {
      Statement st = sqlite.prepare("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ?;");
      st.bind(1, index.table->name);
      st.bind(2, column);
      columnsThere = columnsThere && st.step() && std::get<qint64>(st.column(0)) > 0;
    }
    if (columnsThere) missing.push_back(&index);
  }
  // Nothing to write on a file that has them all, so a file we may only read still opens.
  if (missing.empty()) return;
  Database db(sqlite);
  db.transaction([&] {
    for (const IndexDef* index : missing) sqlite.exec(index->createStatement());
  });
}

}  // namespace wf::db
