#include "actions/network/register_user_details.h"

#include "dto/app_global_provider.h"
#include "support/prefs/prefs_handler.h"
#include "util/core/log.h"
#include "util/network/network_request.h"
#include "util/network/web_service.h"

#include <limits>

namespace wf {
namespace {
bool gInFlight = false;

// The id in a reply's "data"; none when the reply is not an object or has no data.
std::optional<int> registeredIdOf(const Json& reply) {
  try {
    const Json* data = JsonReader(reply, "RegisterUserDetails").optValue("data");
    return data ? RegisterUserDetails::idFromData(*data) : std::nullopt;
  } catch (const JsonError&) {
    return std::nullopt;
  }
}
}  // namespace

bool RegisterUserDetails::isInFlight() { return gInFlight; }

std::optional<int> RegisterUserDetails::idFromData(const Json& data) {
  try {
    const qint64 id = JsonReader(data, "RegisterUserDetails").reqWhole("id");
    if (id <= 0 || id > std::numeric_limits<int>::max()) return std::nullopt;
    return int(id);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

void RegisterUserDetails::run(const User& user, AppGlobalProvider& provider) {
  if (user.id) return;
  if (gInFlight) return;  // the reply of the one in flight registers this user too
  gInFlight = true;

  PostOptions<Json> options;
  options.params = user.toJson();
  const User sent = user;
  // Every status-200 reply, before its success flag is read: the service answers a user it
  // already knows with success false and that user's id.
  options.responseHandler = [&provider, sent](const Json& reply) {
    const std::optional<int> id = registeredIdOf(reply);
    if (!id) {
      log("RegisterUserDetails: the reply carries no user id");
      return;
    }
    // The profile may have been saved again while the request ran: keep those edits.
    User registered = PrefsHandler::getUser().value_or(sent);
    if (registered.id) return;
    registered.id = id;
    PrefsHandler::saveUser(registered);
    provider.setUser(registered);
  };
  auto done = [](bool loading) {
    if (!loading) gInFlight = false;
  };
  NetworkRequest::post<Json>(&provider, WebService::url(WebService::kRegister), done, [](const QString&) {},
                             std::move(options));
}

}  // namespace wf
