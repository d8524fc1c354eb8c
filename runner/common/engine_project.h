// What the engine loads: built from one data folder, paths joined without resolving them.
#pragma once

#include "engine_api.h"

#include <string>
#include <vector>

struct EngineProject {
  std::string assets_path;
  std::string icu_data_path;
  std::string app_library_path;
  std::string entry_point;  // empty: the app's default entry point
  std::vector<std::string> entry_point_arguments;

  static EngineProject FromDataFolder(const std::string& folder);
  // A view of the project for the engine; valid while the project lives unchanged.
  EngineProjectDesc Describe(std::vector<const char*>& argument_storage) const;
};

// The asset folder's name inside the data folder, fixed by the engine.
inline constexpr const char* kEngineAssetFolder = "engine_assets";
