#include "util/core/json_scan.h"

#include "util/core/json.h"

#include <cstring>

namespace wf {
namespace {

class Scanner {
 public:
  explicit Scanner(QByteArrayView text) : p_(text.data()), n_(text.size()) {}

  qsizetype skipSpace(qsizetype at) const {
    while (at < n_ && (p_[at] == ' ' || p_[at] == '\n' || p_[at] == '\r' || p_[at] == '\t')) ++at;
    return at;
  }
  char at(qsizetype i) const { return i < n_ ? p_[i] : '\0'; }
  bool atEnd(qsizetype i) const { return i >= n_; }

  // `from` is on the opening quote; gives the index past the closing one.
  qsizetype skipString(qsizetype from) const {
    for (qsizetype i = from + 1; i < n_;) {
      const void* stop = std::memchr(p_ + i, '"', std::size_t(n_ - i));
      if (!stop) break;
      const qsizetype quote = static_cast<const char*>(stop) - p_;
      qsizetype backslashes = 0;
      while (quote - 1 - backslashes > from && p_[quote - 1 - backslashes] == '\\') ++backslashes;
      if (backslashes % 2 == 0) return quote + 1;
      i = quote + 1;
    }
    throw JsonError("Invalid JSON: the text ends inside a string");
  }

  // `from` is on the first byte of a value; gives the index past its last one.
  qsizetype skipValue(qsizetype from) const {
    const char c = at(from);
    if (c == '"') return skipString(from);
    if (c == '[' || c == '{') {
      int depth = 0;
      for (qsizetype i = from; i < n_; ++i) {
        const char b = p_[i];
        if (b == '"') {
          i = skipString(i) - 1;
        } else if (b == '[' || b == '{') {
          if (++depth > kMaxJsonDepth)
            throw JsonError("Invalid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        } else if ((b == ']' || b == '}') && --depth == 0) {
          return i + 1;
        }
      }
      throw JsonError("Invalid JSON: the text ends inside an array or object");
    }
    qsizetype i = from;
    while (i < n_ && !std::strchr(",]} \n\r\t:", p_[i])) ++i;
    if (i == from) throw JsonError("Invalid JSON: a value was expected");
    return i;
  }

 private:
  const char* p_;
  qsizetype n_;
};

}  // namespace

std::vector<JsonSpan> jsonArrayElements(QByteArrayView text, qsizetype limit) {
  const Scanner s(text);
  std::vector<JsonSpan> out;
  qsizetype i = s.skipSpace(0);
  if (s.at(i) != '[') throw JsonError("Invalid JSON: expected an array");
  i = s.skipSpace(i + 1);
  if (s.at(i) == ']') return out;
  for (;;) {
    if (limit >= 0 && qsizetype(out.size()) == limit) return out;
    const qsizetype end = s.skipValue(i);
    out.push_back({i, end});
    i = s.skipSpace(end);
    if (s.at(i) == ',') {
      i = s.skipSpace(i + 1);
      continue;
    }
    if (s.at(i) != ']') throw JsonError("Invalid JSON: expected ',' or ']' after an array element");
    if (!s.atEnd(s.skipSpace(i + 1))) throw JsonError("Invalid JSON: text after the array");
    return out;
  }
}

std::optional<JsonSpan> jsonObjectMember(QByteArrayView text, JsonSpan object, std::string_view key) {
  const QByteArrayView part = object.in(text);
  const Scanner s(part);
  qsizetype i = s.skipSpace(0);
  if (s.at(i) != '{') throw JsonError("Invalid JSON: expected an object");
  i = s.skipSpace(i + 1);
  if (s.at(i) == '}') return std::nullopt;
  for (;;) {
    if (s.at(i) != '"') throw JsonError("Invalid JSON: expected a member's name");
    const qsizetype nameEnd = s.skipString(i);
    const QByteArrayView quoted = part.sliced(i, nameEnd - i);
    const QByteArrayView name = quoted.sliced(1, quoted.size() - 2);
    i = s.skipSpace(nameEnd);
    if (s.at(i) != ':') throw JsonError("Invalid JSON: expected ':' after a member's name");
    const qsizetype valueBegin = s.skipSpace(i + 1);
    const qsizetype valueEnd = s.skipValue(valueBegin);
    bool same = name == QByteArrayView(key.data(), qsizetype(key.size()));
    // A name written with escapes is read as the text it stands for.
    if (!same && name.contains('\\')) same = parseJson(quoted.toByteArray()).get<std::string>() == key;
    if (same) return JsonSpan{object.begin + valueBegin, object.begin + valueEnd};
    i = s.skipSpace(valueEnd);
    if (s.at(i) == ',') {
      i = s.skipSpace(i + 1);
      continue;
    }
    if (s.at(i) != '}') throw JsonError("Invalid JSON: expected ',' or '}' after a member");
    return std::nullopt;
  }
}

}  // namespace wf
