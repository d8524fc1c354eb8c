/*
 * Builds the engine's start-up paths and lends them to its C interface as plain pointers. Describe
 * copies no text, so the caller's storage must stay unchanged as long as the description is used.
 */
#include "engine_project.h"

namespace {
#if defined(_WIN32)
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif
}  // namespace

EngineProject EngineProject::FromDataFolder(const std::string& folder) {
  EngineProject p;
  p.assets_path = folder + kSeparator + kEngineAssetFolder;
  p.icu_data_path = folder + kSeparator + "icudtl.dat";
  p.app_library_path = folder + kSeparator + "app.so";
  return p;
}

EngineProjectDesc EngineProject::Describe(std::vector<const char*>& storage) const {
  storage.clear();
  for (const auto& a : entry_point_arguments) storage.push_back(a.c_str());
  EngineProjectDesc d{};
  d.assets_path = assets_path.c_str();
  d.icu_data_path = icu_data_path.c_str();
  d.app_library_path = app_library_path.c_str();
  d.entry_point = entry_point.c_str();
  // Taken once the list is complete, because push_back may move the array.
  d.arguments = storage.data();
  d.argument_count = int(storage.size());
  return d;
}
