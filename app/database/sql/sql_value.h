// Values as they travel between our code and SQLite: a cell of a row, and a companion's slot
// that tells "not given" apart from "given as NULL".
#pragma once

#include <QString>

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace wf::db {

// One SQLite value: NULL, INTEGER, REAL or TEXT (booleans travel as 0 and 1).
using SqlValue = std::variant<std::monostate, qint64, double, QString>;

inline bool isNull(const SqlValue& v) { return std::holds_alternative<std::monostate>(v); }

// Readable form of a value, for the text forms of rows and companions.
QString sqlValueText(const SqlValue& v);

template <class T>
SqlValue toSqlValue(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return SqlValue(qint64(v ? 1 : 0));
  } else if constexpr (std::is_integral_v<T>) {
    return SqlValue(qint64(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    return SqlValue(double(v));
  } else {
    return SqlValue(QString(v));
  }
}

template <class T>
SqlValue toSqlValue(const std::optional<T>& v) {
  return v ? toSqlValue(*v) : SqlValue();
}

// A companion slot: absent (the column is not written), present and NULL, or present with a
// value. A present NULL in a NOT NULL column is refused before any SQL runs.
template <class T>
class Value {
 public:
  Value() = default;  // absent
  Value(T v) : state_(State::Present), value_(std::move(v)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U, T> && !std::is_same_v<std::decay_t<U>, T>>>
  Value(U v) : state_(State::Present), value_(T(v)) {}
  // An optional gives a present value, or a present NULL when empty.
  template <class U>
  Value(const std::optional<U>& v) : state_(State::Present) {
    if (v) value_ = T(*v);
  }

  static Value absent() { return Value(); }
  static Value null() {
    Value v;
    v.state_ = State::Present;
    return v;
  }

  bool isPresent() const { return state_ == State::Present; }
  bool isNull() const { return isPresent() && !value_; }
  const std::optional<T>& value() const { return value_; }
  SqlValue sql() const { return toSqlValue(value_); }

  bool operator==(const Value&) const = default;

 private:
  enum class State { Absent, Present };
  State state_ = State::Absent;
  std::optional<T> value_;
};

}  // namespace wf::db
