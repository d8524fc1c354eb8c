// "Select Subjects": a subject, one of its sessions and a number of questions for a flash-card
// practice. "Submit" closes the dialog and opens the practice. Open it with
// showFlashCardDialog(parent).
#pragma once

#include "models/course.h"
#include "models/course_session.h"

#include "dialogs/dialog_frame.h"

#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace wf {

class OutlinedDropdownButton;
class StatusSwitch;

class SelectFlashCardSubjectDialog : public DialogFrame {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Select Subjects");
  static inline const QString kChooseBoth = QStringLiteral("Please select a subject and session");
  static inline const QString kSubjectsFailed =
      QStringLiteral("The subjects could not be loaded. Close and try again.");
  static inline const QString kSessionsFailed =
      QStringLiteral("The sessions of this subject could not be loaded. Choose another subject.");

  explicit SelectFlashCardSubjectDialog(QWidget* parent = nullptr);

  const std::vector<Course>& courses() const { return courses_; }
  const std::optional<std::vector<CourseSession>>& sessions() const { return sessions_; }
  const std::optional<CourseSession>& chosenSession() const { return session_; }
  int numOfQuestions() const { return numOfQuestions_; }
  bool subjectsFailed() const { return subjectsFailed_; }
  bool sessionsFailed() const { return sessionsFailed_; }

  OutlinedDropdownButton* subjectDropdown() const { return subjects_; }
  OutlinedDropdownButton* sessionDropdown() const { return sessionDropdown_; }
  OutlinedDropdownButton* numberDropdown() const { return numbers_; }
  QWidget* submitButton() const { return submit_; }

  void chooseCourse(const Course& course);
  void chooseSession(const CourseSession& session);
  void chooseNumber(int number);
  void submit();

 private:
  void loadCourses();
  void showSessions();
  void showError(const QString& text);

  std::vector<Course> courses_;
  std::optional<std::vector<CourseSession>> sessions_ = std::vector<CourseSession>{};
  std::optional<Course> course_;
  std::optional<CourseSession> session_;
  int numOfQuestions_ = 5;
  bool subjectsFailed_ = false;
  bool sessionsFailed_ = false;
  QVBoxLayout* column_;
  OutlinedDropdownButton* subjects_ = nullptr;
  StatusSwitch* sessionStatus_;
  OutlinedDropdownButton* sessionDropdown_ = nullptr;
  OutlinedDropdownButton* numbers_ = nullptr;
  QLabel* error_;
  QWidget* submit_ = nullptr;
};

// Opens the flash-card subject choice over the given widget (the root view when none); it
// closes itself. For the home page's "Flashcards" card and the drawer's "Flash Card".
SelectFlashCardSubjectDialog* showFlashCardDialog(QWidget* parent = nullptr);

}  // namespace wf
