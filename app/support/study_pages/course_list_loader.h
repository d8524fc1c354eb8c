// Loads the subjects of the main content folder for the subject pages, continuing on the page:
// a page closed before the read finished hears nothing.
#pragma once

#include "models/course.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace wf {

struct CourseListLoader {
  static inline const QString kFailureTitle = QStringLiteral("The subjects could not be loaded");
  static inline const QString kFailureDetail =
      QStringLiteral("The question bank may be damaged. Go back and try again, or reinstall the app.");

  static void load(QObject* page, std::function<void(std::vector<Course>)> onLoaded,
                   std::function<void(const QString& reason)> onFailed);
};

}  // namespace wf
