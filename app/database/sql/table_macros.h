// Derives a table's classes from one column list, so the schema is written once.
//
// A column list is a macro taking X and calling it once per column, in column order:
//   X(member, "sql_name", CppType, NotNull|Nullable, "default literal", "constraint")
// WF_DB_DECLARE_TABLE(Name, COLUMNS), used inside namespace wf::db, then declares:
//   NameTable      — `enum Column` with one entry per member, and `def()` (defined by
//                    WF_DB_DEFINE_TABLE in one .cpp file);
//   NameData       — the immutable row: one field per column (NOT NULL columns plain, the
//                    others std::optional), equality, hash, text form and map form;
//   NameCompanion  — the partial row: one Value<T> slot per column, all absent at first.
#pragma once

#include "database/sql/row_codec.h"
#include "database/sql/sql_value.h"
#include "database/sql/table_def.h"
#include "util/core/json.h"

#include <QHash>

#include <optional>
#include <type_traits>

namespace wf::db {

// Tags for the fourth argument of a column entry. They serve as a type, which RowField inspects,
// and as a value, which fills ColumnDef::notNull. The macros below put ::wf::db:: in front, so a
// column list writes the bare name.
struct NotNull : std::true_type {};
struct Nullable : std::false_type {};

// The C++ type of one row field: qint64 with NotNull stays qint64, while QString with Nullable
// becomes std::optional<QString>, whose empty state stands for NULL.
template <class T, class Nullability>
using RowField = std::conditional_t<Nullability::value, T, std::optional<T>>;

// Picks the column kind from the C++ type at compile time. Text is the fallback for whatever is
// neither bool, integral nor floating point, so an unsuitable type in a column list is not
// rejected here but becomes a TEXT column.
template <class T>
constexpr ColumnKind columnKindOf() {
  // bool has to be tested first: it also counts as integral, and would otherwise come out as
  // Integer.
  if constexpr (std::is_same_v<T, bool>) return ColumnKind::Boolean;
  else if constexpr (std::is_integral_v<T>) return ColumnKind::Integer;
  else if constexpr (std::is_floating_point_v<T>) return ColumnKind::Real;
  else return ColumnKind::Text;
}

// Maps a column enum back to its table, so conditions are checked against the right table.
template <class ColumnEnum>
struct TableOfColumn;

}  // namespace wf::db

// Enumerators count from 0 in list order, so an entry's value is also the column's position in
// def().columns and the index handed out by WF_DB_VISIT.
#define WF_DB_ENUM_ENTRY(member, sql, type, nullability, def, constraint) member,
// The braces value-initialise the field, so a fresh row holds 0, false or an empty string in its
// plain fields and nullopt in its optional ones.
#define WF_DB_ROW_FIELD(member, sql, type, nullability, def, constraint) \
  ::wf::db::RowField<type, ::wf::db::nullability> member{};
// The slot holds the plain type even for a Nullable column; nullability shows only in the row
// class and the column definition.
#define WF_DB_SLOT(member, sql, type, nullability, def, constraint) ::wf::db::Value<type> member;
// Expands to one statement per column, so the visits run in list order and i_ matches the enum
// values. Both f and i_ are names of the enclosing method; a column member with either name would
// be hidden by them.
#define WF_DB_VISIT(member, sql, type, nullability, def, constraint) f(i_++, member);
// Builds one ColumnDef. The SQL name, default and constraint must be string literals for
// QStringLiteral, so a default of zero is written "0" and "" means none. The is_uploaded entry,
// for example, gives is_uploaded for both names, Integer, true, "0" and an empty constraint.
#define WF_DB_COLUMN_DEF(member, sql, type, nullability, def, constraint)                                    \
  ::wf::db::ColumnDef{QStringLiteral(sql),          QStringLiteral(#member), ::wf::db::columnKindOf<type>(), \
                      ::wf::db::nullability::value, QStringLiteral(def),     QStringLiteral(constraint)},

// For Streak this yields StreakTable, StreakData and StreakCompanion. It has to expand in wf::db
// because it specialises TableOfColumn, which also lets argument-dependent lookup find qHash when
// a row is a QHash key. The enum is unscoped, so a column is written StreakTable::id. Of the two
// forEachField overloads, the non-const one passes fields that can be written, so the same walk
// can fill a row as well as read it; companions offer only the const walk.
#define WF_DB_DECLARE_TABLE(Name, COLUMNS)                                                             \
  struct Name##Table {                                                                                 \
    enum Column { COLUMNS(WF_DB_ENUM_ENTRY) };                                                         \
    static const ::wf::db::TableDef& def();                                                            \
  };                                                                                                   \
  template <>                                                                                          \
  struct TableOfColumn<Name##Table::Column> {                                                          \
    using type = Name##Table;                                                                          \
  };                                                                                                   \
  struct Name##Data {                                                                                  \
    using Table = Name##Table;                                                                         \
    static constexpr const char* className = #Name "Data";                                             \
    COLUMNS(WF_DB_ROW_FIELD)                                                                           \
    template <class F>                                                                                 \
    void forEachField(F&& f) const {                                                                   \
      int i_ = 0;                                                                                      \
      COLUMNS(WF_DB_VISIT)                                                                             \
    }                                                                                                  \
    template <class F>                                                                                 \
    void forEachField(F&& f) {                                                                         \
      int i_ = 0;                                                                                      \
      COLUMNS(WF_DB_VISIT)                                                                             \
    }                                                                                                  \
    bool operator==(const Name##Data&) const = default;                                                \
    ::wf::Json toJson() const { return ::wf::db::rowToJson(*this); }                                   \
    QString toString() const { return ::wf::db::rowToString(*this); }                                  \
  };                                                                                                   \
  inline size_t qHash(const Name##Data& row, size_t seed = 0) { return ::wf::db::rowHash(row, seed); } \
  struct Name##Companion {                                                                             \
    using Table = Name##Table;                                                                         \
    static constexpr const char* className = #Name "Companion";                                        \
    COLUMNS(WF_DB_SLOT)                                                                                \
    template <class F>                                                                                 \
    void forEachSlot(F&& f) const {                                                                    \
      int i_ = 0;                                                                                      \
      COLUMNS(WF_DB_VISIT)                                                                             \
    }                                                                                                  \
    bool operator==(const Name##Companion&) const = default;                                           \
    QString toString() const { return ::wf::db::companionToString(*this); }                            \
  };

// The definition is built on the first call and lives until the program ends, so its address may
// be kept, and other statics may call def() without depending on the initialisation order between
// source files. Expanding this twice for one table would define def() twice and break the link.
#define WF_DB_DEFINE_TABLE(Name, sqlName, COLUMNS)                                               \
  const ::wf::db::TableDef& Name##Table::def() {                                                 \
    static const ::wf::db::TableDef table{QStringLiteral(sqlName), {COLUMNS(WF_DB_COLUMN_DEF)}}; \
    return table;                                                                                \
  }
