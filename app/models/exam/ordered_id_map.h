// A map from record id to value that keeps insertion order, so the JSON forms list their
// entries in the order they were made. Keys travel in JSON as decimal texts ("1234").
#pragma once

#include "util/core/json.h"

#include <QHash>

#include <charconv>
#include <string>
#include <utility>
#include <vector>

namespace wf {

template <class V>
class OrderedIdMap {
 public:
  using Entry = std::pair<int, V>;

  bool contains(int id) const { return index_.contains(id); }
  int size() const { return int(entries_.size()); }
  bool empty() const { return entries_.empty(); }

  V* find(int id) {
    auto it = index_.constFind(id);
    return it == index_.cend() ? nullptr : &entries_[*it].second;
  }
  const V* find(int id) const {
    auto it = index_.constFind(id);
    return it == index_.cend() ? nullptr : &entries_[*it].second;
  }

  // Adds a new entry at the end, or replaces the value in place when the id is known.
  V& insert(int id, V value) {
    if (V* existing = find(id)) {
      *existing = std::move(value);
      return *existing;
    }
    index_.insert(id, int(entries_.size()));
    entries_.emplace_back(id, std::move(value));
    return entries_.back().second;
  }

  typename std::vector<Entry>::iterator begin() { return entries_.begin(); }
  typename std::vector<Entry>::iterator end() { return entries_.end(); }
  typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  bool operator==(const OrderedIdMap& other) const { return entries_ == other.entries_; }

  // JSON object: decimal id text -> value written by `write`.
  template <class Write>
  Json toJson(Write write) const {
    Json out = Json::object();
    for (const auto& [id, value] : entries_) out[std::to_string(id)] = write(value);
    return out;
  }

  // Reads a JSON object whose keys must be decimal integers; any bad key or value fails.
  template <class Read>
  static OrderedIdMap fromJson(const Json& object, const std::string& what, Read read) {
    if (!object.is_object()) throw JsonError(what + ": expected an object, got " + jsonKind(object));
    OrderedIdMap out;
    for (auto it = object.begin(); it != object.end(); ++it) {
      const int id = parseKey(it.key(), what);
      try {
        out.insert(id, read(it.value()));
      } catch (const std::exception& e) {
        throw JsonError(what + ": \"" + it.key() + "\": " + e.what());
      }
    }
    return out;
  }

  static int parseKey(const std::string& key, const std::string& what) {
    int id = 0;
    const char* first = key.data();
    const char* last = key.data() + key.size();
    auto [ptr, ec] = std::from_chars(first, last, id);
    if (key.empty() || ec != std::errc() || ptr != last)
      throw JsonError(what + ": key \"" + key + "\" is not a decimal integer");
    return id;
  }

 private:
  std::vector<Entry> entries_;
  QHash<int, int> index_;  // id -> position in entries_
};

}  // namespace wf
