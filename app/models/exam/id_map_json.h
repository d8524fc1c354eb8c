// JSON form of maps keyed by record id: an object whose keys are the ids as decimal texts
// ("1234"), in the map's insertion order.
#pragma once

#include "models/ordered_map.h"
#include "util/core/json.h"

#include <charconv>
#include <string>

namespace wf {

template <class V>
using IdMap = OrderedMap<int, V>;

// Throws JsonError unless the whole key is a decimal integer in int range.
inline int parseIdKey(const std::string& key, const std::string& what) {
  int id = 0;
  const char* last = key.data() + key.size();
  auto [ptr, ec] = std::from_chars(key.data(), last, id);
  if (key.empty() || ec != std::errc() || ptr != last)
    throw JsonError(what + ": key \"" + key + "\" is not a decimal integer");
  return id;
}

template <class V, class Write>
Json idMapToJson(const IdMap<V>& map, Write write) {
  Json out = Json::object();
  // The map's keys are distinct: appended as they come, without a search for each.
  auto& entries = out.get_ref<Json::object_t&>();
  entries.reserve(map.size());
  for (const auto& [id, value] : map) entries.emplace_back(std::to_string(id), write(value));
  return out;
}

// Any bad key or value fails the whole map.
template <class V, class Read>
IdMap<V> idMapFromJson(const Json& object, const std::string& what, Read read) {
  if (!object.is_object()) throw JsonError(what + ": expected an object, got " + jsonKind(object));
  IdMap<V> out;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const int id = parseIdKey(it.key(), what);
    try {
      out.put(id, read(it.value()));
    } catch (const std::exception& e) {
      throw JsonError(what + ": \"" + it.key() + "\": " + e.what());
    }
  }
  return out;
}

}  // namespace wf
