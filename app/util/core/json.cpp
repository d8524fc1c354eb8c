/*
 * Parses JSON text under a depth limit and gives typed access to the fields of an object. Text
 * goes through a SAX parse into a builder that counts nesting, and the library's errors come out
 * as JsonError. JsonReader then checks presence, null and type field by field: the req methods
 * throw, the opt methods answer nothing for an absent or null key, and the Or methods put a
 * fallback there. A value of the wrong type throws in all three, so a fallback does not hide bad
 * data.
 */
#include "util/core/json.h"

namespace wf {
namespace {

// The library's own value builder, stopped at the first array or object past the depth limit:
// the parser itself does not recurse, so the limit holds before anything deep is built.
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
  using Builder = nlohmann::detail::json_sax_dom_parser<Json>;

 public:
  // `true` lets the base builder throw on a syntax error, which is why parse() can ignore the
  // result of sax_parse.
  explicit DepthLimitedBuilder(Json& root) : Builder(root, true) {}
  bool start_object(std::size_t size) {
    enter();
    return Builder::start_object(size);
  }
  bool end_object() {
    // Leaving a container gives its level back, so the count is the current depth and not a total:
    // [[],[]] reaches 2, not 3.
    --depth_;
    return Builder::end_object();
  }
  bool start_array(std::size_t size) {
    enter();
    return Builder::start_array(size);
  }
  bool end_array() {
    --depth_;
    return Builder::end_array();
  }

 private:
  void enter() {
    // The count rises before the test, so exactly kMaxJsonDepth levels are accepted and the next
    // one throws before it is built.
    if (++depth_ > kMaxJsonDepth)
      throw JsonError("Invalid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }
  int depth_ = 0;
};

// Shared by the three parseJson overloads; working on iterators, it needs no copy of the text.
template <class Iterator>
Json parse(Iterator begin, Iterator end) {
  try {
    Json result;
    DepthLimitedBuilder builder(result);
    Json::sax_parse(begin, end, &builder);
    return result;
  } catch (const nlohmann::json::exception& e) {
    // The parser's words without its "[json.exception...]" tag and without the "last read"
    // echo, so that no part of the text (a reply's values) reaches a log or a message.
    std::string what = e.what();
    if (const auto tagEnd = what.find("] "); what.rfind("[json.exception", 0) == 0 && tagEnd != std::string::npos)
      what.erase(0, tagEnd + 2);
    // Erases to the end of the message, so what the library appends after the echo, such as the
    // expected token, goes as well.
    if (const auto echo = what.find("; last read:"); echo != std::string::npos) what.erase(echo);
    throw JsonError("Invalid JSON: " + what);
  }
}

}  // namespace

Json parseJson(const std::string& text) { return parse(text.begin(), text.end()); }

Json parseJson(const QByteArray& text) { return parse(text.cbegin(), text.cend()); }

Json parseJson(QByteArrayView text) { return parse(text.cbegin(), text.cend()); }

// Gives compact text on one line with non-ASCII characters unescaped. Invalid UTF-8 in a string is
// replaced by U+FFFD; the library's default handler would throw.
QString dumpJson(const Json& value) {
  return QString::fromStdString(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Names the type for error messages, which thereby tell what was found without quoting the value.
// The three number types count as one kind.
std::string jsonKind(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "object";
    case Json::value_t::array: return "array";
    case Json::value_t::string: return "string";
    case Json::value_t::boolean: return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "number";
    default: return "value";
  }
}

// Gives nullopt for a non-number or a number out of range. A fraction is cut toward zero, not
// refused; reqWhole is the stricter way.
std::optional<qint64> jsonToInteger(const Json& value, qint64 min, qint64 max) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto u = value.get<std::uint64_t>();
      // Compared while still unsigned: 18446744073709551615 would turn into -1 if it were cast
      // first.
      if (u > std::uint64_t(max)) return std::nullopt;
      return qint64(u);
    }
    const auto v = value.get<std::int64_t>();
    if (v < min || v > max) return std::nullopt;
    return qint64(v);
  }
  if (value.is_number_float()) {
    // Truncated before the range test, so 2.9 gives 2, -2.9 gives -2, and 2147483647.5 still fits
    // an int.
    const double d = std::trunc(value.get<double>());
    // Compare in double before the cast: a cast of an out-of-range double is undefined.
    if (!std::isfinite(d) || d < double(min) || d > double(max)) return std::nullopt;
    return qint64(d);
  }
  return std::nullopt;
}

// Keeps a pointer to the object, not a copy, so the Json must outlive the reader. `what` names the
// record in each error message.
JsonReader::JsonReader(const Json& object, std::string what) : object_(&object), what_(std::move(what)) {
  if (!object.is_object()) throw JsonError(what_ + ": expected an object, got " + jsonKind(object));
}

// Always throws. The accessors rely on this: after a failed check they go on as if the value were
// good.
void JsonReader::fail(const char* key, const std::string& problem) const {
  throw JsonError(what_ + ": \"" + key + "\": " + problem);
}

// True for a key whose value is null as well, unlike has(); the two together tell an explicit null
// from an absent key.
bool JsonReader::present(const char* key) const { return object_->contains(key); }

bool JsonReader::has(const char* key) const {
  auto it = object_->find(key);
  return it != object_->end() && !it->is_null();
}

// The common entry of the req methods: it reports an absent key and a null one as different
// problems, so their type checks see neither.
const Json& JsonReader::value(const char* key) const {
  auto it = object_->find(key);
  if (it == object_->end()) fail(key, "missing");
  if (it->is_null()) fail(key, "is null");
  return *it;
}

namespace {
// T must be able to hold min to max, since the checked value is cast to it. With the limits of
// int, 2147483648 fails as out of range, whereas "5" in quotes fails as a string.
template <class T>
T integerOrFail(const JsonReader& r, const char* key, const Json& v, qint64 min, qint64 max) {
  if (!v.is_number()) r.fail(key, "expected a number, got " + jsonKind(v));
  auto i = jsonToInteger(v, min, max);
  if (!i) r.fail(key, "number out of range");
  return T(*i);
}
}  // namespace

// Accepts a fraction and cuts it: 3.7 reads as 3.
int JsonReader::reqInt(const char* key) const {
  return integerOrFail<int>(*this, key, value(key), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// has() treats null like an absent key; anything else must pass reqInt, so text in the field
// throws here too.
std::optional<int> JsonReader::optInt(const char* key) const {
  if (!has(key)) return std::nullopt;
  return reqInt(key);
}

int JsonReader::intOr(const char* key, int fallback) const { return optInt(key).value_or(fallback); }

qint64 JsonReader::reqInt64(const char* key) const {
  return integerOrFail<qint64>(*this, key, value(key), std::numeric_limits<qint64>::min(),
                               std::numeric_limits<qint64>::max());
}

// Tests the stored type, not the value: 3.0 is a float in the parsed tree and is refused, though
// it has no fraction. The message quotes a refused number but gives only the kind of other values.
qint64 JsonReader::reqWhole(const char* key) const {
  const Json& v = value(key);
  if (!v.is_number_integer()) fail(key, "expected a whole number, got " + (v.is_number() ? v.dump() : jsonKind(v)));
  return reqInt64(key);
}

std::optional<qint64> JsonReader::optWhole(const char* key) const {
  if (!has(key)) return std::nullopt;
  return reqWhole(key);
}

// Takes integers as well; one beyond 2^53 may be rounded in the conversion.
double JsonReader::reqDouble(const char* key) const {
  const Json& v = value(key);
  if (!v.is_number()) fail(key, "expected a number, got " + jsonKind(v));
  return v.get<double>();
}

std::optional<double> JsonReader::optDouble(const char* key) const {
  if (!has(key)) return std::nullopt;
  return reqDouble(key);
}

double JsonReader::doubleOr(const char* key, double fallback) const { return optDouble(key).value_or(fallback); }

QString JsonReader::reqString(const char* key) const {
  const Json& v = value(key);
  if (!v.is_string()) fail(key, "expected a string, got " + jsonKind(v));
  // get_ref reads the string in place, so the one conversion to QString is the only copy.
  return QString::fromStdString(v.get_ref<const std::string&>());
}

std::optional<QString> JsonReader::optString(const char* key) const {
  if (!has(key)) return std::nullopt;
  return reqString(key);
}

QString JsonReader::stringOr(const char* key, const QString& fallback) const {
  return optString(key).value_or(fallback);
}

bool JsonReader::reqBool(const char* key) const {
  const Json& v = value(key);
  if (!v.is_boolean()) fail(key, "expected a boolean, got " + jsonKind(v));
  return v.get<bool>();
}

std::optional<bool> JsonReader::optBool(const char* key) const {
  if (!has(key)) return std::nullopt;
  return reqBool(key);
}

bool JsonReader::boolOr(const char* key, bool fallback) const { return optBool(key).value_or(fallback); }

// The reference points into the object being read and is valid only as long as that object lives
// unchanged.
const Json& JsonReader::reqArray(const char* key) const {
  const Json& v = value(key);
  if (!v.is_array()) fail(key, "expected an array, got " + jsonKind(v));
  return v;
}

// nullptr stands for absent or null; an empty array gives a valid pointer, so the caller can tell
// the two apart.
const Json* JsonReader::optArray(const char* key) const {
  if (!has(key)) return nullptr;
  return &reqArray(key);
}

const Json& JsonReader::reqObject(const char* key) const {
  const Json& v = value(key);
  if (!v.is_object()) fail(key, "expected an object, got " + jsonKind(v));
  return v;
}

const Json* JsonReader::optObject(const char* key) const {
  if (!has(key)) return nullptr;
  return &reqObject(key);
}

// No type check: the caller gets any non-null value and has to test its kind.
const Json* JsonReader::optValue(const char* key) const { return has(key) ? &value(key) : nullptr; }

}  // namespace wf
