#include "actions/network/register_user_details.h"

#include "dto/app_global_provider.h"
#include "support/prefs/prefs_handler.h"
#include "util/core/log.h"
#include "util/network/network_request.h"
#include "util/network/web_service.h"

#include <limits>
#include <utility>

namespace wf {
namespace {

struct RegistrationState {
  bool inFlight = false;
  Json sent;                // the profile in flight, without its id
  bool savedSince = false;  // another profile was saved while it ran
};

RegistrationState& registrationState() {
  static RegistrationState state;
  return state;
}

// The profile as the service is told it; the id is the service's answer, not a change.
Json sentProfileOf(const User& user) {
  Json form = user.toJson();
  form.erase("id");
  return form;
}

// The id in a reply's "data"; none when the reply is not an object or has no data.
std::optional<int> registeredIdOf(const Json& reply) {
  try {
    const Json* data = JsonReader(reply, "RegisterUserDetails").optValue("data");
    return data ? RegisterUserDetails::idFromData(*data) : std::nullopt;
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

void sendRegistration(const User& user, AppGlobalProvider& provider);

// The running request has ended: a profile saved meanwhile goes once, in its latest form.
void registrationEnded(AppGlobalProvider& provider) {
  RegistrationState& state = registrationState();
  state.inFlight = false;
  if (!std::exchange(state.savedSince, false)) return;
  const std::optional<User> latest = PrefsHandler::getUser();
  if (latest && sentProfileOf(*latest) != state.sent) sendRegistration(*latest, provider);
}

void sendRegistration(const User& user, AppGlobalProvider& provider) {
  RegistrationState& state = registrationState();
  state.inFlight = true;
  state.sent = sentProfileOf(user);

  PostOptions<Json> options;
  // The user's JSON form: with no id on a first registration, with the id the service gave
  // when a profile saved during that one follows it.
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
    // Made current only once stored, so the run and the next start agree; unstored, the next
    // start registers again and the service answers with the same id.
    if (!PrefsHandler::saveUser(registered)) {
      log("RegisterUserDetails: the id could not be stored: " + PrefsHandler::lastWriteFailure());
      return;
    }
    provider.setUser(registered);
  };
  auto done = [&provider](bool loading) {
    if (!loading) registrationEnded(provider);
  };
  NetworkRequest::post<Json>(
      &provider, WebService::url(WebService::kRegister), done, [](const QString&) {}, std::move(options));
}

}  // namespace

bool RegisterUserDetails::isInFlight() { return registrationState().inFlight; }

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
  RegistrationState& state = registrationState();
  if (state.inFlight) {
    // Sent once the running request ends, in the form stored then: one follow-up however
    // often the profile is saved meanwhile, none when it did not change.
    if (sentProfileOf(user) != state.sent) state.savedSince = true;
    return;
  }
  if (user.id) return;
  sendRegistration(user, provider);
}

}  // namespace wf
