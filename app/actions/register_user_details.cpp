#include "actions/register_user_details.h"

#include "support/prefs/prefs_handler.h"
#include "support/route/app_global_provider.h"
#include "util/core/log.h"
#include "util/network/network_request.h"
#include "util/network/web_service.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace wf {
namespace {
bool gInFlight = false;
}

bool RegisterUserDetails::isInFlight() { return gInFlight; }

std::optional<int> RegisterUserDetails::idFromData(const Json& data) {
  if (!data.is_object()) return std::nullopt;
  const auto it = data.find("id");
  if (it == data.end() || !it->is_number_integer()) return std::nullopt;
  const qint64 id = it->is_number_unsigned() ? qint64(std::min<std::uint64_t>(it->get<std::uint64_t>(), INT64_MAX))
                                             : it->get<qint64>();
  if (id <= 0 || id > std::numeric_limits<int>::max()) return std::nullopt;
  return int(id);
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
    std::optional<int> id;
    if (reply.is_object()) {
      if (const auto data = reply.find("data"); data != reply.end()) id = idFromData(*data);
    }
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
