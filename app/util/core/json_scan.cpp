/*
 * Walks JSON text by its quotes and brackets and gives back byte positions, so that a caller can
 * parse just the parts it wants. Scanner steps over blanks, strings and whole values;
 * jsonArrayElements and forEachMember use it to go from separator to separator, and the remaining
 * functions build on those two. Positions count from the start of the view passed in, so a span
 * means something only together with that same text. Here parseJson runs only on names that hold a
 * backslash.
 */
#include "util/core/json_scan.h"

#include "util/core/json.h"

#include <QByteArray>

#include <cstring>

namespace wf {
namespace {

// Keeps a pointer and a length, not the bytes, so the text must outlive it. It has no cursor:
// methods take a position and return the next one.
class Scanner {
 public:
  explicit Scanner(QByteArrayView text) : p_(text.data()), n_(text.size()) {}

  qsizetype skipSpace(qsizetype at) const {
    while (at < n_ && (p_[at] == ' ' || p_[at] == '\n' || p_[at] == '\r' || p_[at] == '\t')) ++at;
    return at;
  }
  // Gives a NUL past the end, so callers can compare with the character they expect without a
  // bounds check. A NUL byte in the text looks the same, so the end itself is tested with atEnd.
  char at(qsizetype i) const { return i < n_ ? p_[i] : '\0'; }
  bool atEnd(qsizetype i) const { return i >= n_; }

  // `from` is on the opening quote; gives the index past the closing one.
  qsizetype skipString(qsizetype from) const {
    for (qsizetype i = from + 1; i < n_;) {
      const void* stop = std::memchr(p_ + i, '"', std::size_t(n_ - i));
      if (!stop) break;
      const qsizetype quote = static_cast<const char*>(stop) - p_;
      // A quote closes the string only after an even number of backslashes: one escapes the quote,
      // two are an escaped backslash followed by a real closing quote. The count stops at the
      // opening quote.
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
      // For [1,{"a":2}] the depth goes 1, 2, 1, 0, and the index after the last bracket is
      // returned.
      int depth = 0;
      for (qsizetype i = from; i < n_; ++i) {
        const char b = p_[i];
        if (b == '"') {
          // One less than the index past the string, because the loop's own step adds it back.
          // Jumping over strings keeps brackets inside them out of the count.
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
    // A number or literal runs to the next delimiter or the end of the text. strchr also finds its
    // terminating NUL, so a NUL byte ends the value too.
    qsizetype i = from;
    while (i < n_ && !std::strchr(",]} \n\r\t:", p_[i])) ++i;
    // Nothing was consumed, so a delimiter stands where a value belongs, as at the closing bracket
    // of [1,].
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
    // Tested before the next element is scanned, so once the limit is reached the rest of the text
    // is not looked at, not even for its closing bracket.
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

namespace {

// Calls `member` with each member's name (as written, between its quotes), where the member
// begins (its name's opening quote) and where its value begins and ends, until it gives false.
template <class Member>
void forEachMember(QByteArrayView part, Member member) {
  // Text after the closing brace is ignored, unlike text after an array's last bracket, and once
  // the callback gives false the rest of the object is not scanned.
  const Scanner s(part);
  qsizetype i = s.skipSpace(0);
  if (s.at(i) != '{') throw JsonError("Invalid JSON: expected an object");
  i = s.skipSpace(i + 1);
  if (s.at(i) == '}') return;
  for (;;) {
    if (s.at(i) != '"') throw JsonError("Invalid JSON: expected a member's name");
    const qsizetype nameBegin = i;
    const qsizetype nameEnd = s.skipString(i);
    i = s.skipSpace(nameEnd);
    if (s.at(i) != ':') throw JsonError("Invalid JSON: expected ':' after a member's name");
    const qsizetype valueBegin = s.skipSpace(i + 1);
    const qsizetype valueEnd = s.skipValue(valueBegin);
    if (!member(part.sliced(nameBegin, nameEnd - nameBegin), nameBegin, valueBegin, valueEnd)) return;
    i = s.skipSpace(valueEnd);
    if (s.at(i) == ',') {
      i = s.skipSpace(i + 1);
      continue;
    }
    if (s.at(i) != '}') throw JsonError("Invalid JSON: expected ',' or '}' after a member");
    return;
  }
}

// Whether the quoted name stands for `key`; a name written with escapes is read as the text it
// stands for.
bool names(QByteArrayView quoted, std::string_view key) {
  const QByteArrayView name = quoted.sliced(1, quoted.size() - 2);
  if (name == QByteArrayView(key.data(), qsizetype(key.size()))) return true;
  return name.contains('\\') && parseJson(quoted.toByteArray()).get<std::string>() == key;
}

}  // namespace

std::vector<JsonMember> jsonObjectMembers(QByteArrayView text) {
  std::vector<JsonMember> out;
  forEachMember(text, [&](QByteArrayView name, qsizetype begin, qsizetype valueBegin, qsizetype valueEnd) {
    // For {"a":1} this gives name 1 to 4, whole 1 to 6 and value 5 to 6. The name's length
    // includes its quotes.
    out.push_back({{begin, begin + name.size()}, {begin, valueEnd}, {valueBegin, valueEnd}});
    return true;
  });
  return out;
}

std::string jsonMemberName(QByteArrayView text, const JsonMember& member) {
  const QByteArrayView quoted = member.name.in(text);
  const QByteArrayView name = quoted.sliced(1, quoted.size() - 2);
  if (!name.contains('\\')) return name.toByteArray().toStdString();
  return parseJson(quoted).get<std::string>();
}

std::optional<JsonSpan> jsonObjectMember(QByteArrayView text, JsonSpan object, std::string_view key) {
  std::optional<JsonSpan> found;
  forEachMember(object.in(text), [&](QByteArrayView name, qsizetype, qsizetype valueBegin, qsizetype valueEnd) {
    if (!names(name, key)) return true;
    // The walk counts from the object's own start, so its begin is added to get places in the
    // whole text: 5 to 6 in an object at 10 becomes 15 to 16.
    found = JsonSpan{object.begin + valueBegin, object.begin + valueEnd};
    return false;
  });
  return found;
}

QByteArray jsonArrayWithout(QByteArrayView text, const std::vector<std::string_view>& keys) {
  QByteArray out;
  out.reserve(text.size() / 8);
  out += '[';
  for (const JsonSpan& element : jsonArrayElements(text)) {
    // Before the first element only the bracket is there, so a size above 1 means an element was
    // written. An object that loses all its members still writes {}.
    if (out.size() > 1) out += ',';
    const QByteArrayView part = element.in(text);
    // An element's span is never empty, as skipValue throws first, so front() has a byte to read.
    // Only members of the elements themselves are filtered, not those of objects nested deeper.
    if (part.front() != '{') {
      out += part;
      continue;
    }
    out += '{';
    bool first = true;
    forEachMember(part, [&](QByteArrayView name, qsizetype begin, qsizetype, qsizetype end) {
      for (std::string_view key : keys)
        if (names(name, key)) return true;
      // The comma depends on members kept, not members seen: {"a":1,"b":2} without a becomes
      // {"b":2}, with no leading comma.
      if (!first) out += ',';
      first = false;
      out += part.sliced(begin, end - begin);
      return true;
    });
    out += '}';
  }
  out += ']';
  return out;
}

}  // namespace wf
