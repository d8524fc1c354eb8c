// What a table is made of: its SQL name and its columns with type, nullability, default and
// constraint. The statements that create and drop a table come from here, so identifiers in
// SQL text are always these constants.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace wf::db {

enum class ColumnKind { Integer, Text, Real, Boolean };

struct ColumnDef {
  QString name;    // SQL name
  QString member;  // name in rows, companions and the map form
  ColumnKind kind;
  bool notNull;
  QString defaultLiteral;  // empty: no default
  QString constraint;      // empty: none

  bool isPrimaryKey() const { return name == QLatin1String("id"); }
  bool hasDefault() const { return !defaultLiteral.isEmpty(); }
  // NOT NULL without a default (and not the id): an insert must give it.
  bool requiredOnInsert() const { return notNull && !hasDefault() && !isPrimaryKey(); }
  QString definition() const;  // "\"name\" TYPE NOT NULL DEFAULT 1 CHECK ..."
};

struct TableDef {
  QString name;
  std::vector<ColumnDef> columns;

  QString quotedName() const;
  QString createStatement() const;  // CREATE TABLE IF NOT EXISTS ...
  QString dropStatement() const;    // DROP TABLE IF EXISTS ...
  QString columnList() const;       // "\"id\", \"title\", ..."
};

QString quoteIdentifier(const QString& name);

}  // namespace wf::db
