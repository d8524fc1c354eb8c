// The generic half of the table classes: reading a row into its record, and the map form,
// text form and hash of rows and companions. Works on any record that offers forEachField
// (rows) or forEachSlot (companions) and names its Table.
#pragma once

#include "database/sql/db_error.h"
#include "database/sql/sql_value.h"
#include "database/sql/table_def.h"
#include "util/core/json.h"

#include <QHash>

#include <optional>
#include <type_traits>

namespace wf::db {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// One SQLite value as a field of kind T (never NULL here).
template <class T>
T plainFromSql(const SqlValue& v, const ColumnDef& column) {
  if constexpr (std::is_same_v<T, bool>) {
    if (const auto* i = std::get_if<qint64>(&v)) return *i != 0;
    if (const auto* d = std::get_if<double>(&v)) return *d != 0;
  } else if constexpr (std::is_integral_v<T>) {
    if (const auto* i = std::get_if<qint64>(&v)) return T(*i);
    if (const auto* d = std::get_if<double>(&v)) return T(*d);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (const auto* d = std::get_if<double>(&v)) return T(*d);
    if (const auto* i = std::get_if<qint64>(&v)) return T(*i);
  } else {
    if (const auto* s = std::get_if<QString>(&v)) return *s;
    if (const auto* i = std::get_if<qint64>(&v)) return QString::number(*i);
    if (const auto* d = std::get_if<double>(&v)) return QString::number(*d, 'g', 17);
  }
  throw DbError(QStringLiteral("Column \"%1\" holds a value of the wrong kind: %2").arg(column.name, sqlValueText(v)));
}

template <class Field>
void fieldFromSql(Field& field, const SqlValue& v, const ColumnDef& column) {
  if constexpr (IsOptional<Field>::value) {
    if (isNull(v)) {
      field.reset();
    } else {
      field = plainFromSql<typename Field::value_type>(v, column);
    }
  } else {
    if (isNull(v)) throw DbError(QStringLiteral("Column \"%1\" is NULL, but may not be").arg(column.name));
    field = plainFromSql<Field>(v, column);
  }
}

template <class T>
Json plainToJson(const T& v) {
  if constexpr (std::is_same_v<T, QString>) return Json(v.toStdString());
  else return Json(v);
}

template <class Field>
Json fieldToJson(const Field& field) {
  if constexpr (IsOptional<Field>::value) {
    return field ? plainToJson(*field) : Json(nullptr);
  } else {
    return plainToJson(field);
  }
}

template <class T>
QString plainText(const T& v) {
  if constexpr (std::is_same_v<T, bool>) return v ? QStringLiteral("true") : QStringLiteral("false");
  else if constexpr (std::is_integral_v<T>) return QString::number(v);
  else if constexpr (std::is_floating_point_v<T>) return QString::number(v, 'g', 17);
  else return v;
}

template <class Field>
QString fieldText(const Field& field) {
  if constexpr (IsOptional<Field>::value) {
    return field ? plainText(*field) : QStringLiteral("null");
  } else {
    return plainText(field);
  }
}

// The map form: member -> value, every column, in column order; empty fields as null.
template <class Row>
Json rowToJson(const Row& row) {
  const TableDef& def = Row::Table::def();
  Json out = Json::object();
  row.forEachField([&](int i, const auto& field) { out[def.columns[i].member.toStdString()] = fieldToJson(field); });
  return out;
}

template <class Row>
QString rowToString(const Row& row) {
  const TableDef& def = Row::Table::def();
  QStringList parts;
  row.forEachField([&](int i, const auto& field) { parts << def.columns[i].member + ": " + fieldText(field); });
  return QString::fromLatin1(Row::className) + '(' + parts.join(", ") + ')';
}

template <class Row>
size_t rowHash(const Row& row, size_t seed) {
  size_t h = qHash(QString::fromLatin1(Row::className), seed);
  row.forEachField([&](int, const auto& field) {
    using Field = std::decay_t<decltype(field)>;
    if constexpr (IsOptional<Field>::value) {
      h = field ? qHash(*field, h) ^ (h << 1) : (h * 31 + 7);
    } else {
      h = qHash(field, h) ^ (h << 1);
    }
  });
  return h;
}

template <class T>
QString slotText(const Value<T>& slot) {
  if (!slot.isPresent()) return QStringLiteral("Value.absent()");
  return "Value(" + (slot.isNull() ? QStringLiteral("null") : plainText(*slot.value())) + ')';
}

template <class Companion>
QString companionToString(const Companion& companion) {
  const TableDef& def = Companion::Table::def();
  QStringList parts;
  companion.forEachSlot([&](int i, const auto& slot) { parts << def.columns[i].member + ": " + slotText(slot); });
  return QString::fromLatin1(Companion::className) + '(' + parts.join(", ") + ')';
}

// The columns form: SQL column index -> value of the present slots only, in column order.
template <class Companion>
std::vector<std::pair<int, SqlValue>> companionColumns(const Companion& companion) {
  std::vector<std::pair<int, SqlValue>> out;
  companion.forEachSlot([&](int i, const auto& slot) {
    if (slot.isPresent()) out.emplace_back(i, slot.sql());
  });
  return out;
}

// The check before a write: a present NULL in a NOT NULL column is refused, and on insert
// every required column must be present. Throws InvalidDataError naming each column.
template <class Companion>
void validateIntegrity(const Companion& companion, bool isInserting) {
  const TableDef& def = Companion::Table::def();
  QStringList problems;
  companion.forEachSlot([&](int i, const auto& slot) {
    const ColumnDef& column = def.columns[i];
    if (slot.isNull() && column.notNull) {
      problems << QStringLiteral("\"%1\" may not be null").arg(column.name);
    } else if (!slot.isPresent() && isInserting && column.requiredOnInsert()) {
      problems << QStringLiteral("\"%1\" is required").arg(column.name);
    }
  });
  if (!problems.isEmpty()) {
    throw InvalidDataError(QStringLiteral("Invalid data for table \"%1\": %2").arg(def.name, problems.join("; ")));
  }
}

}  // namespace wf::db
