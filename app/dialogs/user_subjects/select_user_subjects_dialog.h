// "Select Subjects": the subjects of the main content folder as tappable check-box rows and one
// "Submit". It works on its own copy of the chosen subjects: only "Submit" hands them to onSave,
// and a dismissal leaves the caller's subjects as they were.
#pragma once

#include "dialogs/message_dialog.h"
#include "models/course.h"
#include "models/ordered_map.h"

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace wf {

class SelectUserSubjectsDialog : public MessageDialog {
  Q_OBJECT
 public:
  using Subjects = OrderedMap<QString, QString>;  // course id as decimal text -> course code
  using OnSave = std::function<void(const Subjects&)>;

  SelectUserSubjectsDialog(Subjects selectedCourses, OnSave onSave, QWidget* parent = nullptr);
  // Makes the dialog over the root view and opens it.
  static SelectUserSubjectsDialog* show(Subjects selectedCourses, OnSave onSave, QWidget* parent = nullptr);

  // Removes the subject when chosen, else adds it last with its course code.
  static void toggle(Subjects& subjects, const Course& course);

  const Subjects& selectedCourses() const { return selected_; }
  // The subjects listed; none until they are loaded.
  const std::optional<std::vector<Course>>& courses() const { return courses_; }
  // The tappable row of a listed subject, or nullptr.
  QWidget* entryFor(int courseId) const;

 private:
  void rebuildEntries();
  Subjects selected_;
  OnSave onSave_;
  std::optional<std::vector<Course>> courses_;
  QVBoxLayout* entries_ = nullptr;
};

}  // namespace wf
