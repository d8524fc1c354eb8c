// A small map that keeps insertion order: putting a key that is already present replaces its
// value in place. Used where the order of entries is shown or written (chosen subjects, topics).
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace wf {

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;
  using iterator = typename std::vector<Entry>::iterator;

  void put(const K& key, V value) {
    if (V* existing = find(key)) {
      *existing = std::move(value);
    } else {
      entries_.emplace_back(key, std::move(value));
    }
  }
  V* find(const K& key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    return it == entries_.end() ? nullptr : &it->second;
  }
  const V* find(const K& key) const { return const_cast<OrderedMap*>(this)->find(key); }
  bool contains(const K& key) const { return find(key) != nullptr; }
  bool remove(const K& key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }
  void clear() { entries_.clear(); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  std::vector<K> keys() const {
    std::vector<K> out;
    for (const auto& e : entries_) out.push_back(e.first);
    return out;
  }

  bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace wf
