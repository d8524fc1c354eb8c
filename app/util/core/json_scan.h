// Finds where the elements of a JSON array lie, or a member of a JSON object, by quotes and
// brackets alone, without reading the values: a reader then parses (with parseJson, which
// checks them) only the elements it needs out of a long file. What is never parsed is never
// checked beyond its brackets.
#pragma once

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

}  // namespace wf
