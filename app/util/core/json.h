// The one JSON helper: ordered objects (keys keep the order they were written in) and a
// reader that checks each key's presence and kind, so every record reads by the same rules.
#pragma once

#include <nlohmann/json.hpp>

#include <QByteArrayView>
#include <QString>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace wf {

using Json = nlohmann::ordered_json;

// A JSON text or value that does not have the form a record needs.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Nesting deeper than this is refused while the text is read: what the program does with a
// value afterwards (copying, writing, comparing) recurses once per level, and no record or file
// of the program comes near it.
inline constexpr int kMaxJsonDepth = 256;

// Parses a text; throws JsonError with the parser's message (where and what, never the text
// itself) when it is not JSON or nests deeper than kMaxJsonDepth. Every JSON the program reads
// (replies, content files, preferences, cached values) goes through here.
Json parseJson(const std::string& text);
Json parseJson(const QByteArray& text);
Json parseJson(QByteArrayView text);
// Compact text form (no spaces), UTF-8.
QString dumpJson(const Json& value);

// Reads one JSON object. `what` names the record in error messages ("Course").
class JsonReader {
 public:
  JsonReader(const Json& object, std::string what);

  bool has(const char* key) const;      // present and not null
  bool present(const char* key) const;  // present, null or not
  const Json& object() const { return *object_; }

  // Integers accept any JSON number, truncated toward zero; out-of-range values fail.
  int reqInt(const char* key) const;
  std::optional<int> optInt(const char* key) const;
  int intOr(const char* key, int fallback) const;
  qint64 reqInt64(const char* key) const;
  // Whole numbers as the service writes them: 3, never 3.0 or 3e0.
  qint64 reqWhole(const char* key) const;
  std::optional<qint64> optWhole(const char* key) const;

  double reqDouble(const char* key) const;
  std::optional<double> optDouble(const char* key) const;
  double doubleOr(const char* key, double fallback) const;

  QString reqString(const char* key) const;
  std::optional<QString> optString(const char* key) const;
  QString stringOr(const char* key, const QString& fallback) const;

  bool reqBool(const char* key) const;
  std::optional<bool> optBool(const char* key) const;
  bool boolOr(const char* key, bool fallback) const;

  const Json& reqArray(const char* key) const;
  const Json* optArray(const char* key) const;  // nullptr when absent or null
  const Json& reqObject(const char* key) const;
  const Json* optObject(const char* key) const;
  const Json* optValue(const char* key) const;  // of any kind; nullptr when absent or null

  // Lists of records: a bad element fails the whole list.
  template <class T, class Read>
  std::vector<T> reqList(const char* key, Read read) const {
    return readList<T>(reqArray(key), key, read);
  }
  template <class T, class Read>
  std::optional<std::vector<T>> optList(const char* key, Read read) const {
    const Json* array = optArray(key);
    if (!array) return std::nullopt;
    return readList<T>(*array, key, read);
  }

  [[noreturn]] void fail(const char* key, const std::string& problem) const;

 private:
  template <class T, class Read>
  std::vector<T> readList(const Json& array, const char* key, Read read) const {
    std::vector<T> out;
    out.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
      try {
        out.push_back(read(array[i]));
      } catch (const std::exception& e) {
        fail(key, "element " + std::to_string(i) + ": " + e.what());
      }
    }
    return out;
  }
  const Json& value(const char* key) const;  // the value; fails when absent or null
  const Json* object_;
  std::string what_;
};

// Reads a JSON number as an integer of the given range, truncating toward zero.
std::optional<qint64> jsonToInteger(const Json& value, qint64 min, qint64 max);
// Name of a JSON value's kind, for messages.
std::string jsonKind(const Json& value);

}  // namespace wf

// QString converts to and from JSON text directly.
namespace nlohmann {
template <>
struct adl_serializer<QString> {
  static void to_json(ordered_json& j, const QString& s) { j = s.toStdString(); }
  static void to_json(json& j, const QString& s) { j = s.toStdString(); }
  template <class BasicJson>
  static void from_json(const BasicJson& j, QString& s) {
    s = QString::fromStdString(j.template get<std::string>());
  }
};
}  // namespace nlohmann
