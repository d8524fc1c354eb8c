/*
 * Holds the single type-to-controller map, created on first use, behind put and find.
 */
#include "support/route/controller_registry.h"

namespace wf {

std::unordered_map<std::type_index, std::shared_ptr<void>>& ControllerRegistry::entries() {
  static std::unordered_map<std::type_index, std::shared_ptr<void>> map;
  return map;
}

}  // namespace wf
