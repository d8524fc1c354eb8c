/*
 * Keeps the current user in one shared object; setUser and init store before emitting changed, so
 * directly connected slots read the new state.
 */
#include "dto/app_global_provider.h"

namespace wf {

AppGlobalProvider& AppGlobalProvider::instance() {
  static AppGlobalProvider* provider = new AppGlobalProvider;
  return *provider;
}

void AppGlobalProvider::setUser(const User& user) {
  user_ = user;
  emit changed();
}

void AppGlobalProvider::init(std::optional<User> user) {
  user_ = std::move(user);
  initialised_ = true;
  emit changed();
}

void AppGlobalProvider::resetForTests() {
  user_.reset();
  initialised_ = false;
}

}  // namespace wf
