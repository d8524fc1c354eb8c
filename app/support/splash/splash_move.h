// Where the splash screen goes when its wait ends, and how long it waits.
#pragma once

#include <QString>

namespace wf {

struct SplashMove {
  QString route;                  // "/user-details-page" (no stored user) or "/home"
  bool clearFirstLaunch = false;  // the first-launch flag is cleared only on the way home

  static int waitMs(bool firstLaunch) { return firstLaunch ? 5000 : 2000; }
  static SplashMove decide(bool hasStoredUser, bool firstLaunch) {
    if (!hasStoredUser) return {QStringLiteral("/user-details-page"), false};
    return {QStringLiteral("/home"), firstLaunch};
  }
};

}  // namespace wf
