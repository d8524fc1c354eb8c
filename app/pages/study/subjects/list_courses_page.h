// The subjects of the question bank as rows (a grid from 800): a tap hands the subject to the
// action of the page's argument. Used by practice by topic and by class.
#pragma once

#include "dto/route_arguments.h"
#include "layout/platform_layout.h"

#include <memory>
#include <vector>

namespace wf {

class StatusSwitch;

class ListCoursesPage : public PlatformLayout {
  Q_OBJECT
 public:
  explicit ListCoursesPage(std::shared_ptr<ListCourseDetail> detail, QWidget* parent = nullptr);

  const ListCourseDetail& detail() const { return *detail_; }
  const std::vector<Course>& courses() const { return courses_; }
  bool isLoaded() const { return loaded_; }
  bool hasFailed() const { return failed_; }
  // Calls the argument's action with this page and the subject.
  void select(const Course& course);

 signals:
  void loaded();

 private:
  void loadDataList();
  void showCourses(std::vector<Course> courses);
  void showFailure();
  QWidget* item(int index);

  std::shared_ptr<ListCourseDetail> detail_;
  std::vector<Course> courses_;
  bool loaded_ = false;
  bool failed_ = false;
  StatusSwitch* status_;
};

}  // namespace wf
