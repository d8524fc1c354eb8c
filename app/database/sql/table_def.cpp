/*
 * Builds SQLite DDL text from a table description: each column renders its own definition and the
 * create statement joins them in column order. Names are quoted on the way, but defaults and
 * constraints are pasted in as raw SQL.
 */
#include "database/sql/table_def.h"

namespace wf::db {

// Doubling an inner quote keeps it part of the name: a"b becomes "a""b".
QString quoteIdentifier(const QString& name) {
  QString escaped = name;
  escaped.replace('"', "\"\"");
  return '"' + escaped + '"';
}

// SQLite has no boolean storage class, so Boolean shares INTEGER.
static QString sqlType(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::Integer:
    case ColumnKind::Boolean: return "INTEGER";
    case ColumnKind::Text: return "TEXT";
    case ColumnKind::Real: return "REAL";
  }
  return "TEXT";
}

QString ColumnDef::definition() const {
  QString out = quoteIdentifier(name) + ' ' + sqlType(kind) + (notNull ? " NOT NULL" : " NULL");
  if (hasDefault()) out += " DEFAULT " + defaultLiteral;
  if (!constraint.isEmpty()) out += ' ' + constraint;
  return out;
}

QString TableDef::quotedName() const { return quoteIdentifier(name); }

QString TableDef::createStatement() const {
  QStringList defs;
  for (const auto& c : columns) defs << c.definition();
  return "CREATE TABLE IF NOT EXISTS " + quotedName() + " (" + defs.join(", ") + ");";
}

QString TableDef::dropStatement() const { return "DROP TABLE IF EXISTS " + quotedName() + ";"; }

QString TableDef::columnList() const {
  QStringList names;
  for (const auto& c : columns) names << quoteIdentifier(c.name);
  return names.join(", ");
}

}  // namespace wf::db
