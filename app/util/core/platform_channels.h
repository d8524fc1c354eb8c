// The app's way to printing, URL opening, sharing and window management: named channels
// that the host's plugins serve. Replies arrive once, on the UI thread.
#pragma once

#include "platform_channel_names.h"
#include "util/core/json.h"

#include <QString>
#include <functional>

struct EngineAppHost;

namespace wf {

class PlatformChannels {
 public:
  using Reply = std::function<void(bool ok, const Json& result)>;
  using Handler = std::function<void(const QString& channel, const QString& method, const Json& args, Reply reply)>;

  static void setHost(const EngineAppHost* host);
  // Tests answer calls themselves; an empty handler restores the host.
  static void setHandlerForTests(Handler handler);
  // Without a host or handler the reply is a failure.
  static void invoke(const QString& channel, const QString& method, const Json& args, Reply reply = {});
};

}  // namespace wf
