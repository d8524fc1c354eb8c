// The preparation values of an examination, edited in place by the preparation screens.
#pragma once

#include <QString>

#include <optional>

namespace wf {

struct PrepareExamController {
  int duration = 0;                       // minutes
  QString mode = QStringLiteral("exam");  // "exam" or "study"
  bool shuffle = false;
  std::optional<QString> username;

  // The typed name, or "User" when none was ever set (an empty name stays empty).
  QString usernameOrDefault() const { return username.value_or(QStringLiteral("User")); }
};

}  // namespace wf
