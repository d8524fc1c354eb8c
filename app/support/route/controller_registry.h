// The app-wide controllers, one per type, registered at start-up and found by type.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace wf {

class ControllerRegistry {
 public:
  // Registers the controller of type T. A type is registered once: a second put keeps the
  // first controller and returns it.
  template <class T>
  static T* put(std::unique_ptr<T> controller) {
    auto& slot = entries()[std::type_index(typeid(T))];
    if (!slot) slot = std::shared_ptr<void>(std::move(controller));
    return static_cast<T*>(slot.get());
  }
  // The registered controller of type T, or nullptr.
  template <class T>
  static T* find() {
    auto it = entries().find(std::type_index(typeid(T)));
    return it == entries().end() ? nullptr : static_cast<T*>(it->second.get());
  }
  // Forgets every controller (tests that run start-up more than once).
  static void clearForTests() { entries().clear(); }

 private:
  static std::unordered_map<std::type_index, std::shared_ptr<void>>& entries();
};

}  // namespace wf
