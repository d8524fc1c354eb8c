// The app-wide shared state: the current user. Screens read it and follow `changed`.
#pragma once

#include "models/user.h"

#include <QObject>

#include <optional>

namespace wf {

class AppGlobalProvider : public QObject {
  Q_OBJECT
 public:
  // The one instance, made on first use and kept to the end of the run.
  static AppGlobalProvider& instance();

  const std::optional<User>& user() const { return user_; }
  bool isInitialised() const { return initialised_; }

  void setUser(const User& user);
  // Once per run, by the splash screen: the stored user (or none), and initialised.
  void init(std::optional<User> user);

  // Tests: back to the state at creation.
  void resetForTests();

 signals:
  void changed();

 private:
  AppGlobalProvider() = default;
  std::optional<User> user_;
  bool initialised_ = false;
};

}  // namespace wf
