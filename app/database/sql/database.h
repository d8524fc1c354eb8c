// The typed statements over one open SQLite handle: select, insert, update, delete, count and
// transactions on the tables of tables.h. Conditions name columns by their table's enum, and
// every value is bound, never written into the SQL text. Runs only on the database worker.
#pragma once

#include "database/sql/row_codec.h"
#include "database/sql/sqlite_db.h"
#include "database/sql/table_macros.h"

#include <optional>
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
  template <class Row>
  std::vector<Row> select(const Where<typename Row::Table>& where = {},
                          std::optional<typename Row::Table::Column> descending = std::nullopt,
                          std::optional<int> limit = std::nullopt) {
    const TableDef& def = Row::Table::def();
    std::vector<SqlValue> binds;
    QString sql = "SELECT " + def.columnList() + " FROM " + def.quotedName() + whereClause(def, where, binds);
    if (descending) sql += " ORDER BY " + quoteIdentifier(def.columns[int(*descending)].name) + " DESC";
    if (limit) {
      sql += " LIMIT ?";
      binds.push_back(qint64(*limit));
    }
    Statement st = prepared(sql, binds);
    std::vector<Row> rows;
    while (st.step()) rows.push_back(readRow<Row>(st));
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
    QString sql = "INSERT INTO " + def.quotedName();
    if (columns.empty()) {
      sql += " DEFAULT VALUES";
    } else {
      QStringList names, marks;
      for (const auto& [index, value] : columns) {
        names << quoteIdentifier(def.columns[index].name);
        marks << QStringLiteral("?");
        binds.push_back(value);
      }
      sql += " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")";
    }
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
    QStringList sets;
    for (const auto& [index, value] : columns) {
      sets << quoteIdentifier(def.columns[index].name) + " = ?";
      binds.push_back(value);
    }
    const QString sql = "UPDATE " + def.quotedName() + " SET " + sets.join(", ") + whereClause(def, where, binds);
    prepared(sql, binds).runToEnd();
    return sqlite_.changes();
  }

  // Deletes the matching rows; gives how many went.
  template <class Table>
  int remove(const Where<Table>& where) {
    const TableDef& def = Table::def();
    std::vector<SqlValue> binds;
    const QString sql = "DELETE FROM " + def.quotedName() + whereClause(def, where, binds);
    prepared(sql, binds).runToEnd();
    return sqlite_.changes();
  }

  template <class Table>
  qint64 count(const Where<Table>& where = {}) {
    const TableDef& def = Table::def();
    std::vector<SqlValue> binds;
    const QString sql = "SELECT COUNT(*) FROM " + def.quotedName() + whereClause(def, where, binds);
    Statement st = prepared(sql, binds);
    return st.step() ? std::get<qint64>(st.column(0)) : 0;
  }

  // Runs `work` so that all of its writes are stored or none are; nests safely.
  template <class F>
  auto transaction(F&& work) -> decltype(work()) {
    sqlite_.exec("SAVEPOINT wf_work;");
    try {
      if constexpr (std::is_void_v<decltype(work())>) {
        work();
        sqlite_.exec("RELEASE wf_work;");
      } else {
        auto result = work();
        sqlite_.exec("RELEASE wf_work;");
        return result;
      }
    } catch (...) {
      sqlite_.exec("ROLLBACK TO wf_work;");
      sqlite_.exec("RELEASE wf_work;");
      throw;
    }
  }

  SqliteDb& sqlite() { return sqlite_; }

 private:
  template <class Row>
  static Row readRow(const Statement& st) {
    const TableDef& def = Row::Table::def();
    Row row;
    row.forEachField([&](int i, auto& field) { fieldFromSql(field, st.column(i), def.columns[i]); });
    return row;
  }

  template <class Table>
  static QString whereClause(const TableDef& def, const Where<Table>& where, std::vector<SqlValue>& binds) {
    if (where.empty()) return {};
    QStringList parts;
    for (const auto& c : where) {
      const QString column = quoteIdentifier(def.columns[c.column].name);
      switch (c.compare) {
        case Compare::Equals:
          parts << column + " = ?";
          binds.push_back(c.value);
          break;
        case Compare::AtLeast:
          parts << column + " >= ?";
          binds.push_back(c.value);
          break;
        case Compare::IsNull:
          parts << column + " IS NULL";
          break;
      }
    }
    return " WHERE " + parts.join(" AND ");
  }

  Statement prepared(const QString& sql, const std::vector<SqlValue>& binds) {
    Statement st = sqlite_.prepare(sql);
    for (std::size_t i = 0; i < binds.size(); ++i) st.bind(int(i) + 1, binds[i]);
    return st;
  }

  SqliteDb& sqlite_;
};

}  // namespace wf::db
