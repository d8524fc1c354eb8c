// The subjects as tiles with a circular icon: a wrap of 145-square tiles below 600, from 600 a
// heading over a five-column grid (ListCoursesGridExt). A subject without topics is refused
// with a message; any other is handed to the action of the page's argument. Used by the study
// materials.
#pragma once

#include "dto/route_arguments.h"
#include "layout/platform_layout.h"

#include <QColor>

#include <functional>
#include <memory>
#include <vector>

namespace wf {

class StatusSwitch;

class PlatformGrid;

// The wide form of the grid: five columns, 50 to the left and right; fewer where five would
// cut the subjects' codes.
class ListCoursesGridExt : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kColumns = 5;
  static constexpr int kMinTileWidth = 170;  // room for "THE LIFE CHANGER"
  ListCoursesGridExt(const std::vector<Course>& courses, std::function<void(const Course&)> onSelect,
                     std::pair<QColor, QColor> colours, QWidget* parent = nullptr);
  PlatformGrid* grid() const { return grid_; }

 private:
  PlatformGrid* grid_;
};

class ListCoursesGridPage : public PlatformLayout {
  Q_OBJECT
 public:
  explicit ListCoursesGridPage(std::shared_ptr<ListCourseDetail> detail, QWidget* parent = nullptr);

  const ListCourseDetail& detail() const { return *detail_; }
  const std::vector<Course>& courses() const { return courses_; }
  bool isLoaded() const { return loaded_; }
  bool hasFailed() const { return failed_; }
  // The primary 500 and accent 500 colours of the edition, in that order.
  std::pair<QColor, QColor> colours() const { return colours_; }
  // A tile's tap: the action for a subject with topics, else the message.
  void select(const Course& course);

 signals:
  void loaded();

 private:
  void loadDataList();
  void showCourses(std::vector<Course> courses);
  void showFailure();
  QWidget* narrowGrid();
  QWidget* wideGrid();

  std::shared_ptr<ListCourseDetail> detail_;
  std::vector<Course> courses_;
  std::pair<QColor, QColor> colours_;
  bool loaded_ = false;
  bool failed_ = false;
  StatusSwitch* status_;
};

}  // namespace wf
