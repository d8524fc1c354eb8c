// Reports an error in the question on screen: a comment, sent with the subject, the session
// and the question's ids and the user's contact data. Closes on success; on failure it stays
// open with what was typed.
#pragma once

#include "models/course.h"
#include "models/course_session.h"
#include "models/exam/exam_course.h"
#include "models/question.h"
#include "models/user.h"
#include "util/core/json.h"

#include "dialogs/dialog_frame.h"

#include <optional>

namespace wf {

class BrandElevatedButton;
class OutlinedTextField;

class ErrorReportDialog : public DialogFrame {
  Q_OBJECT
 public:
  static inline const QString kTitle = QStringLiteral("Report Error");
  static inline const QString kNotice = QStringLiteral(
      "Let us know of any error in this question. This will be analyzed, resolved and updated as soon as possible");
  static inline const QString kEmptyComment = QStringLiteral("Please enter a comment");

  ErrorReportDialog(const ExamCourse& examCourse, Question question, QWidget* parent = nullptr);
  // Makes the dialog over the root view and opens it without blocking.
  static ErrorReportDialog* showFor(const ExamCourse& examCourse, const Question& question, QWidget* parent = nullptr);

  // The Submit button's action, with the current user.
  void submit();
  void reportError(const std::optional<User>& user);
  Json buildBody(const std::optional<User>& user) const;

  bool isLoading() const { return loading_; }
  QString comment() const { return comment_; }
  OutlinedTextField* commentField() const { return commentField_; }
  BrandElevatedButton* submitButton() const { return submitButton_; }

 private:
  void setLoading(bool loading);

  bool loading_ = false;
  QString comment_;
  Course course_;
  std::optional<CourseSession> session_;
  Question question_;
  OutlinedTextField* commentField_;
  BrandElevatedButton* submitButton_;
};

}  // namespace wf
