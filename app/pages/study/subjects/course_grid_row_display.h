// The subject tiles of the subject grid: the narrow form (145 square, in a wrap) and the wide
// form (150 high, in a five-column grid). Both show the subject's icon in a filled circle and
// its course code; a tap runs the given action.
#pragma once

#include "components/tap_card.h"
#include "models/course.h"

namespace wf {

class CourseGridRowDisplay : public TapCard {
  Q_OBJECT
 public:
  static constexpr int kSize = 145;
  CourseGridRowDisplay(const QColor& colour, const Course& course, std::function<void()> onTap,
                       QWidget* parent = nullptr);
  const Course& course() const { return course_; }

 private:
  Course course_;
};

class CourseGridRowDisplayExt : public TapCard {
  Q_OBJECT
 public:
  static constexpr int kHeight = 150;
  CourseGridRowDisplayExt(const QColor& colour, const Course& course, std::function<void()> onTap,
                          QWidget* parent = nullptr);
  const Course& course() const { return course_; }

 private:
  Course course_;
};

}  // namespace wf
