// The typed statements over one open SQLite handle: select, insert, update, delete, count and
// transactions on the tables of tables.h. Conditions name columns by their table's enum, and
// every value is bound, never written into the SQL text. Runs only on the database worker.
#pragma once

#include "database/sql/row_codec.h"
#include "database/sql/sqlite_db.h"
#include "database/sql/table_macros.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace wf::db {

enum class Compare { Equals, IsNull, AtLeast };

template <class Table>
struct Condition {
  int column;
  Compare compare;
  SqlValue value;
};

template <class E, class T>
Condition<typename TableOfColumn<E>::type> eq(E column, const T& value) {
  return {int(column), Compare::Equals, toSqlValue(value)};
}
template <class E>
Condition<typename TableOfColumn<E>::type> isNull(E column) {
  return {int(column), Compare::IsNull, SqlValue()};
}
// column >= value (texts compare as text, which orders our fixed-width times correctly)
template <class E, class T>
Condition<typename TableOfColumn<E>::type> atLeast(E column, const T& value) {
  return {int(column), Compare::AtLeast, toSqlValue(value)};
}

template <class Table>
using Where = std::vector<Condition<Table>>;

class Database {
 public:
  explicit Database(SqliteDb& sqlite) : sqlite_(sqlite) {}

  // Rows matching every condition; optionally newest first by one column, and at most `limit`.
  // A row that does not read (a column of the wrong kind) fails the select, unless
  // `unreadable` is given: then the row is left out and its reason added there.
  template <class Row>
  std::vector<Row> select(const Where<typename Row::Table>& where = {},
                          std::optional<typename Row::Table::Column> descending = std::nullopt,
                          std::optional<int> limit = std::nullopt, QStringList* unreadable = nullptr) {
    const TableDef& def = Row::Table::def();
    std::vector<SqlValue> binds = whereValues(where);
    if (limit) binds.push_back(qint64(*limit));
    std::string shape = shapeOf('S', def, where);
    shape += char(descending ? int(*descending) + 1 : 0);
    shape += char(limit ? 1 : 0);
    const QString& sql = cachedSql(shape, [&] {
      QString text = "SELECT " + def.columnList() + " FROM " + def.quotedName() + whereClause(def, where);
      if (descending) text += " ORDER BY " + quoteIdentifier(def.columns[int(*descending)].name) + " DESC";
      if (limit) text += " LIMIT ?";
      return text;
    });
    Statement st = prepared(sql, binds);
    std::vector<Row> rows;
    while (st.step()) {
      if (!unreadable) {
        rows.push_back(readRow<Row>(st));
        continue;
      }
      try {
        rows.push_back(readRow<Row>(st));
      } catch (const DbError& e) {
        *unreadable << e.message();
      }
    }
    return rows;
  }

  // The first matching row, or none.
  template <class Row>
  std::optional<Row> selectOne(const Where<typename Row::Table>& where,
                               std::optional<typename Row::Table::Column> descending = std::nullopt) {
    std::vector<Row> rows = select<Row>(where, descending, 1);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
  }

  // Writes the present slots; absent columns take their defaults. Gives the new row's id.
  template <class Companion>
  qint64 insert(const Companion& companion) {
    validateIntegrity(companion, true);
    const TableDef& def = Companion::Table::def();
    const auto columns = companionColumns(companion);
    std::vector<SqlValue> binds;
    std::string shape = shapeOf('I', def, Where<typename Companion::Table>{});
    for (const auto& [index, value] : columns) {
      shape += char(index);
      binds.push_back(value);
    }
    const QString& sql = cachedSql(shape, [&] {
      QString text = "INSERT INTO " + def.quotedName();
      if (columns.empty()) return text + " DEFAULT VALUES";
      QStringList names, marks;
      for (const auto& column : columns) {
        names << quoteIdentifier(def.columns[column.first].name);
        marks << QStringLiteral("?");
      }
      return text + " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")";
    });
    prepared(sql, binds).runToEnd();
    return sqlite_.lastInsertId();
  }

  // Sets the present slots of the matching rows; gives the number of rows changed.
  template <class Companion>
  int update(const Companion& companion, const Where<typename Companion::Table>& where) {
    validateIntegrity(companion, false);
    const TableDef& def = Companion::Table::def();
    const auto columns = companionColumns(companion);
    if (columns.empty()) return 0;
    std::vector<SqlValue> binds;
    std::string shape = shapeOf('U', def, where);
    for (const auto& [index, value] : columns) {
      shape += char(index);
      binds.push_back(value);
    }
    for (auto& v : whereValues(where)) binds.push_back(std::move(v));
    const QString& sql = cachedSql(shape, [&] {
      QStringList sets;
      for (const auto& column : columns) sets << quoteIdentifier(def.columns[column.first].name) + " = ?";
      return "UPDATE " + def.quotedName() + " SET " + sets.join(", ") + whereClause(def, where);
    });
    prepared(sql, binds).runToEnd();
    return sqlite_.changes();
  }

  // Deletes the matching rows; gives how many went.
  template <class Table>
  int remove(const Where<Table>& where) {
    const TableDef& def = Table::def();
    const QString& sql = cachedSql(shapeOf('D', def, where),
                                   [&] { return "DELETE FROM " + def.quotedName() + whereClause(def, where); });
    prepared(sql, whereValues(where)).runToEnd();
    return sqlite_.changes();
  }

  template <class Table>
  qint64 count(const Where<Table>& where = {}) {
    const TableDef& def = Table::def();
    const QString& sql = cachedSql(
        shapeOf('C', def, where), [&] { return "SELECT COUNT(*) FROM " + def.quotedName() + whereClause(def, where); });
    Statement st = prepared(sql, whereValues(where));
    return st.step() ? std::get<qint64>(st.column(0)) : 0;
  }

  // Runs `work` so that all of its writes are stored or none are; nests safely. The outermost
  // one takes the write lock first (BEGIN IMMEDIATE): a read-then-write transaction that only
  // asked for the lock at its first write could fail at once when another connection wrote
  // meanwhile, where taking it first waits through the busy timeout instead.
  template <class F>
  auto transaction(F&& work) -> decltype(work()) {
    const bool outermost = !sqlite_.inTransaction();
    sqlite_.prepare(outermost ? QStringLiteral("BEGIN IMMEDIATE;") : QStringLiteral("SAVEPOINT wf_work;")).runToEnd();
    const QString finish = outermost ? QStringLiteral("COMMIT;") : QStringLiteral("RELEASE wf_work;");
    try {
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        sqlite_.prepare(finish).runToEnd();
      } else {
        auto result = work();
        sqlite_.prepare(finish).runToEnd();
        return result;
      }
    } catch (...) {
      rollback(outermost);
      throw;
    }
  }

  SqliteDb& sqlite() { return sqlite_; }

 private:
  // SQLite may have rolled the whole transaction back already (a full disk, an I/O error).
  void rollback(bool outermost) noexcept {
    try {
      if (!sqlite_.inTransaction()) return;
      if (outermost) {
        sqlite_.exec("ROLLBACK;");
      } else {
        sqlite_.exec("ROLLBACK TO wf_work;");
        sqlite_.exec("RELEASE wf_work;");
      }
    } catch (...) {
    }
  }

  template <class Row>
  static Row readRow(const Statement& st) {
    const TableDef& def = Row::Table::def();
    Row row;
    row.forEachField([&](int i, auto& field) { fieldFromSql(field, st.column(i), def.columns[i]); });
    return row;
  }

  template <class Table>
  static QString whereClause(const TableDef& def, const Where<Table>& where) {
    if (where.empty()) return {};
    QStringList parts;
    for (const auto& c : where) {
      const QString column = quoteIdentifier(def.columns[c.column].name);
      switch (c.compare) {
        case Compare::Equals: parts << column + " = ?"; break;
        case Compare::AtLeast: parts << column + " >= ?"; break;
        case Compare::IsNull: parts << column + " IS NULL"; break;
      }
    }
    return " WHERE " + parts.join(" AND ");
  }

  template <class Table>
  static std::vector<SqlValue> whereValues(const Where<Table>& where) {
    std::vector<SqlValue> values;
    for (const auto& c : where) {
      if (c.compare != Compare::IsNull) values.push_back(c.value);
    }
    return values;
  }

  // A statement's shape (kind, table, columns, comparisons) keys its SQL text, which is built
  // once; the values are never part of it.
  template <class Table>
  static std::string shapeOf(char kind, const TableDef& def, const Where<Table>& where) {
    std::string shape(1, kind);
    const TableDef* table = &def;
    shape.append(reinterpret_cast<const char*>(&table), sizeof table);
    for (const auto& c : where) {
      shape += char(c.column);
      shape += char(c.compare);
    }
    shape += '|';
    return shape;
  }

  template <class Build>
  const QString& cachedSql(const std::string& shape, Build build) {
    auto it = sqlByShape_.find(shape);
    if (it == sqlByShape_.end()) it = sqlByShape_.emplace(shape, build()).first;
    return it->second;
  }

  Statement prepared(const QString& sql, const std::vector<SqlValue>& binds) {
    Statement st = sqlite_.prepare(sql);
    for (std::size_t i = 0; i < binds.size(); ++i) st.bind(int(i) + 1, binds[i]);
    return st;
  }

  SqliteDb& sqlite_;
  std::unordered_map<std::string, QString> sqlByShape_;
};

}  // namespace wf::db
