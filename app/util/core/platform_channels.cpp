/*
 * Passes a call to the test handler when one is set, else to the host's C function, and brings the
 * answer back through a Reply. That Reply travels as an opaque heap pointer which onHostReply
 * deletes, so the host must answer once: a second answer would use freed memory, and none would
 * leak it.
 */
#include "util/core/platform_channels.h"

#include "app_host.h"

#include <QTimer>

namespace wf {
namespace {
const EngineAppHost*& hostSlot() {
  static const EngineAppHost* h = nullptr;
  return h;
}
PlatformChannels::Handler& handlerSlot() {
  static PlatformChannels::Handler h;
  return h;
}

void onHostReply(void* user, int ok, const char* resultJson) {
  auto* reply = static_cast<PlatformChannels::Reply*>(user);
  Json result;
  try {
    result = parseJson(std::string(resultJson ? resultJson : "null"));
  } catch (const JsonError&) {
    // Text that is not JSON reaches the caller as a plain string.
    result = std::string(resultJson ? resultJson : "");
  }
  if (*reply) (*reply)(ok != 0, result);
  delete reply;
}
}  // namespace

void PlatformChannels::setHost(const EngineAppHost* host) { hostSlot() = host; }
void PlatformChannels::setHandlerForTests(Handler handler) { handlerSlot() = std::move(handler); }

void PlatformChannels::invoke(const QString& channel, const QString& method, const Json& args, Reply reply) {
  if (handlerSlot()) {
    handlerSlot()(channel, method, args, std::move(reply));
    return;
  }
  const EngineAppHost* host = hostSlot();
  if (!host || !host->invoke) {
    // Queued, so the failure arrives after invoke has returned, from the event loop.
    if (reply) QTimer::singleShot(0, [reply] { reply(false, Json("No platform host")); });
    return;
  }
  // The text arguments are temporaries that die when this call returns.
  host->invoke(host->context, channel.toUtf8().constData(), method.toUtf8().constData(), args.dump().c_str(),
               onHostReply, new Reply(std::move(reply)));
}

}  // namespace wf
