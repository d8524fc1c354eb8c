// The outcome of a data-layer write or delete, as a sentence for the user.
#pragma once

#include <QString>

namespace wf {

struct Res {
  QString message;

  static inline const QString kDeleted = QStringLiteral("Record deleted successfully");
  static inline const QString kFailed = QStringLiteral("Operation failed");
  static inline const QString kBookmarked = QStringLiteral("Question bookmarked successfully");
  static inline const QString kAlreadyBookmarked = QStringLiteral("This question has already been bookmarked");
};

}  // namespace wf
