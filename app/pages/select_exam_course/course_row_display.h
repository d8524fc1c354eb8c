// The header line of a subject in the subject lists: its icon, its course code in bold and an
// icon at the end.
#pragma once

#include "models/course.h"

#include <QWidget>

#include <optional>

namespace wf {

class IconView;

class CourseRowDisplay : public QWidget {
  Q_OBJECT
 public:
  CourseRowDisplay(const Course& course, const QString& endIcon, QWidget* parent = nullptr);

  // The Material glyph of a subject by its course code (any case); "auto_stories" for others.
  static QString iconFor(const QString& courseCode);
  // The subject icon table alone: none when the course code is not in it.
  static std::optional<QString> tableIcon(const QString& courseCode);

  void setEndIcon(const QString& glyph);
  QString endIcon() const;

 private:
  IconView* end_;
};

}  // namespace wf
