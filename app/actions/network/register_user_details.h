// Makes the candidate known to the web service, silently: a stored user without a server id
// is sent, and the id that any status-200 reply gives (whatever its success flag) is stored
// in the profile. One registration is in flight at a time; a profile saved while it runs is
// sent once it has ended (one follow-up, in the latest stored form, with the id by then).
#pragma once

#include "models/user.h"
#include "util/core/json.h"

#include <optional>

namespace wf {

class AppGlobalProvider;

class RegisterUserDetails {
 public:
  // Returns at once. Nothing is sent when the user has an id; while a registration is in
  // flight, a changed profile is marked to follow it.
  static void run(const User& user, AppGlobalProvider& provider);

  // The id in a reply's data: a positive integer at "id", else none.
  static std::optional<int> idFromData(const Json& data);
  static bool isInFlight();
};

}  // namespace wf
