// The checklist of an event's subjects: the event's title, subject count, duration and how
// many are ticked, then one line per offered subject. It edits the page's selection itself.
#pragma once

#include "support/events/event_course_selection.h"

#include <QWidget>

#include <memory>
#include <vector>

class QPushButton;

namespace wf {

class IconView;
class LabelText;

class SelectEventCourseFragment : public QWidget {
  Q_OBJECT
 public:
  SelectEventCourseFragment(std::shared_ptr<EventCourseSelection> selections, QWidget* parent = nullptr);

  // The line of the offered subject at `index` in the event's order.
  QPushButton* line(int index) const { return lines_.at(std::size_t(index)); }
  int lineCount() const { return int(lines_.size()); }
  QString selectedText() const;

 private:
  void onCourseSelected(const EventCourse& course);
  void refresh();

  std::shared_ptr<EventCourseSelection> selections_;
  LabelText* selected_ = nullptr;
  std::vector<QPushButton*> lines_;
  std::vector<IconView*> boxes_;
};

}  // namespace wf
