// An optional record held on the heap, so records can nest each other (a session holds its
// course, a course holds its sessions). Copies are deep: records stay plain values.
#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace wf {

template <class T>
class Nested {
 public:
  Nested() = default;
  Nested(std::nullopt_t) {}
  Nested(const T& value) : value_(std::make_unique<T>(value)) {}
  Nested(T&& value) : value_(std::make_unique<T>(std::move(value))) {}
  Nested(const Nested& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
  Nested(Nested&&) noexcept = default;
  Nested& operator=(const Nested& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
    return *this;
  }
  Nested& operator=(Nested&&) noexcept = default;
  Nested& operator=(std::nullopt_t) {
    value_.reset();
    return *this;
  }
  ~Nested() = default;

  bool has_value() const { return value_ != nullptr; }
  explicit operator bool() const { return has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return value_.get(); }
  const T* operator->() const { return value_.get(); }
  const T* get() const { return value_.get(); }
  void reset() { value_.reset(); }

 private:
  std::unique_ptr<T> value_;
};

}  // namespace wf
