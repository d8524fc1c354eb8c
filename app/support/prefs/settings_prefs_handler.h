// The settings map, read from the preferences once and kept for the run.
#pragma once

#include "util/core/json.h"

#include <QFuture>

namespace wf {

class SettingsPrefsHandler {
 public:
  static inline const char* const kFirstLaunch = "is_first_launch";

  static SettingsPrefsHandler& instance();

  // True when "is_first_launch" is absent. A value that is not a boolean is logged, removed
  // and read as absent.
  QFuture<bool> isFirstLaunch();
  // Sets "is_first_launch" to false and writes the whole map back.
  QFuture<void> setFirstLaunch();

  // Tests: forget the kept map, as at the start of a new run.
  void resetForTests();

 private:
  SettingsPrefsHandler() = default;
  Json& values();
  void update();

  bool loaded_ = false;
  Json values_ = Json::object();
};

}  // namespace wf
