// The card of one subject on the subject page: a header that ticks or unticks it and, while it
// is ticked, the session and question-count choices of its entry in the page's selection. An
// unticked card keeps the room of those choices, so that ticking a subject or choosing for it
// moves none of the cards under or beside it.
#pragma once

#include "components/rounded_box.h"
#include "models/course.h"
#include "support/exam_prepare/exam_course_selection.h"

#include <QFrame>

#include <functional>
#include <memory>

class QPushButton;
class QVBoxLayout;

namespace wf {

class CourseRowDisplay;
class OutlinedDropdownButton;

class SelectExamCourseRow : public RoundedBox {
  Q_OBJECT
 public:
  SelectExamCourseRow(Course course, std::shared_ptr<ExamCourseSelection> selection,
                      std::function<void(const Course&)> onHeaderTapped, QWidget* parent = nullptr);

  const Course& course() const { return course_; }
  // Shows the selection's current state for this subject.
  void refresh();

  QPushButton* header() const { return header_; }
  OutlinedDropdownButton* sessionDropdown() const { return sessions_; }
  OutlinedDropdownButton* countDropdown() const { return counts_; }
  const std::vector<CourseSession>& sessionChoices() const { return choices_; }

  // Applies a session chosen in the row.
  void onCourseSessionSelected(const CourseSession& session);

 private:
  QWidget* buildDetails();
  // The height of the two choice lines, the same on every card; measured once.
  int detailsHeight();

  Course course_;
  std::shared_ptr<ExamCourseSelection> selection_;
  std::vector<CourseSession> choices_;
  QVBoxLayout* column_;
  QPushButton* header_;
  CourseRowDisplay* display_;
  QWidget* details_ = nullptr;
  OutlinedDropdownButton* sessions_ = nullptr;
  OutlinedDropdownButton* counts_ = nullptr;
};

}  // namespace wf
