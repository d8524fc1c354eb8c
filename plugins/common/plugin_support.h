// Small pieces every plugin uses: argument parsing and replies.
#pragma once

#include "engine_api.h"
#include "platform_channel_names.h"

#include <nlohmann/json.hpp>

#include <QWidget>
#include <string>

namespace plugin {

// The arguments are the app's own text (PlatformChannels::invoke writes flat objects of a few
// texts and numbers), never outside data. The app's depth-limited reader (util/core/json.h, in
// app.so) is on the far side of the engine's C interface, which the host and its plugins never
// link past; what a plugin replies is read on the app's side through that reader.
inline nlohmann::json parseArguments(const char* json) {
  auto parsed = nlohmann::json::parse(json ? json : "null", nullptr, false);
  return parsed.is_discarded() ? nlohmann::json() : parsed;
}

inline void reply(EngineMethodReplyRef reply, const nlohmann::json& value) {
  EngineMethodReplySuccess(reply, value.dump().c_str());
}

inline std::string textArgument(const nlohmann::json& args, const char* key) {
  if (!args.is_object()) return {};
  auto it = args.find(key);
  return (it != args.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

inline int intArgument(const nlohmann::json& args, const char* key) {
  if (!args.is_object()) return 0;
  auto it = args.find(key);
  return (it != args.end() && it->is_number_integer()) ? it->get<int>() : 0;
}

inline bool boolArgument(const nlohmann::json& args, const char* key) {
  if (!args.is_object()) return false;
  auto it = args.find(key);
  return it != args.end() && it->is_boolean() && it->get<bool>();
}

// The top-level window that holds the engine's view.
inline QWidget* topLevelWindow(EnginePluginRegistrarRef registrar) {
  auto* view = static_cast<QWidget*>(EngineViewGetNativeWindow(EnginePluginRegistrarGetView(registrar)));
  return view ? view->window() : nullptr;
}

}  // namespace plugin
