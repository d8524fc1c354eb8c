// Writer helpers shared by the records: every key is written, null for an empty field.
#pragma once

#include "models/nested.h"
#include "util/core/json.h"

#include <optional>
#include <vector>

namespace wf {

template <class T>
Json orNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

template <class T>
Json recordOrNull(const std::optional<T>& record) {
  return record ? record->toJson() : Json(nullptr);
}

template <class T>
Json recordOrNull(const Nested<T>& record) {
  return record ? record->toJson() : Json(nullptr);
}

template <class T>
Json recordList(const std::vector<T>& records) {
  Json out = Json::array();
  for (const auto& r : records) out.push_back(r.toJson());
  return out;
}

template <class T>
Json recordListOrNull(const std::optional<std::vector<T>>& records) {
  return records ? recordList(*records) : Json(nullptr);
}

// Reads an optional nested record through its own reader.
template <class T>
std::optional<T> optRecord(const JsonReader& r, const char* key) {
  const Json* object = r.optObject(key);
  if (!object) return std::nullopt;
  try {
    return T::fromJson(*object);
  } catch (const std::exception& e) {
    r.fail(key, e.what());
  }
}

}  // namespace wf

namespace wf {

template <class T>
Nested<T> optNested(const JsonReader& r, const char* key) {
  auto record = optRecord<T>(r, key);
  if (!record) return std::nullopt;
  return Nested<T>(std::move(*record));
}

}  // namespace wf
