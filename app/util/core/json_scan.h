// Finds where the elements of a JSON array lie, or a member of a JSON object, by quotes and
// brackets alone, without reading the values: a reader then parses (with parseJson, which
// checks them) only the elements it needs out of a long file. What is never parsed is never
// checked beyond its brackets.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <string_view>
#include <vector>

namespace wf {

struct JsonSpan {
  qsizetype begin = 0;
  qsizetype end = 0;  // one past the last byte
  QByteArrayView in(QByteArrayView text) const { return text.sliced(begin, end - begin); }
};

// The elements of the array that is the whole text, the first `limit` of them when limit is
// not negative. Throws JsonError when the text is not an array or ends inside one, or nests
// deeper than kMaxJsonDepth.
std::vector<JsonSpan> jsonArrayElements(QByteArrayView text, qsizetype limit = -1);

// The value of the member `key` of the object at `object` (the first, when the key repeats),
// none when it has none. Throws JsonError when `object` is not an object.
std::optional<JsonSpan> jsonObjectMember(QByteArrayView text, JsonSpan object, std::string_view key);

// A member of an object: its name as written (quotes included), the member whole ("name":
// value) and its value, as places in the text.
struct JsonMember {
  JsonSpan name;
  JsonSpan whole;
  JsonSpan value;
};
// The members of the object the text begins with, in their order. Throws JsonError when the
// text does not begin as an object or ends inside one.
std::vector<JsonMember> jsonObjectMembers(QByteArrayView text);
// The text a member's name stands for.
std::string jsonMemberName(QByteArrayView text, const JsonMember& member);

// The array that is the whole text without the members named `keys` of the objects that are its
// elements, for a reader that needs none of them: they are passed over, never parsed. Throws
// JsonError as jsonArrayElements does, or when an element that begins as an object is none.
QByteArray jsonArrayWithout(QByteArrayView text, const std::vector<std::string_view>& keys);

}  // namespace wf
